package com.spotdiff.game.tests;

/**
 * The attract run on the phone shell: title, level selection, level 2 won by six touches made
 * on this (the UI's) thread, the completed popup. Each screen as the GL view drew it, read back
 * with glReadPixels, matches the software renderer's drawing of the same scene. The view is a
 * phone's 16:9, so every touch goes through the surface-to-design stretch.
 */
public final class PhoneAttractTest {
    private PhoneAttractTest() {}

    // Design points, as scripts/attract.script taps them.
    private static final double[][] LEVEL_2_DIFFERENCES = {
        {162, 538}, {426, 192}, {426, 570}, {373, 287}, {162, 161}, {215, 444}};

    public static void main(String[] args) throws Exception {
        Phone phone = new Phone("phone-attract", 1280, 720, 0);

        phone.waitGame(3);  // the logo has dropped in; taps are on after 2.7 s
        Check.isTrue(Phone.shows(phone.dump(), "Main_Screen"), "the title screen first");
        phone.screen("title");

        phone.tap(496, 168);  // play
        phone.waitGame(4.75);
        Check.isTrue(Phone.shows(phone.dump(), "Level_Selection"), "level selection after play");
        phone.screen("levels");

        phone.tap(670, 490);  // level 2
        phone.waitGame(4.5);
        String play = phone.dump();
        Check.isTrue(Phone.shows(play, "PlayArea"), "level 2's play scene");
        Check.equal(2, Phone.field(play, "whichLevel"), "the level tapped");
        phone.screen("play");

        for (double[] at : LEVEL_2_DIFFERENCES) {
            phone.tap(at[0], at[1]);
            phone.waitGame(0.6);
        }
        Check.equal(6, Phone.field(phone.dump(), "foundCount"), "every difference found by touch");
        phone.waitGame(3.5);  // the popup opens 2.0 s after the last find and slides in
        Check.isTrue(Phone.shows(phone.dump(), "LevelCompleted"), "the completed popup");
        phone.screen("completed");

        Check.isTrue(phone.shell.framesDrawn() > 0, "frames drawn by the render thread");
        phone.shell.stop();
        Check.finish("PhoneAttractTest");
    }
}
