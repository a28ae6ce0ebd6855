"""The level popups in one session: completed, next level, pause with both switches and
the share, resume, failed by time, replay. The switches never touch the store."""
import os
import struct

from PIL import Image

from e2elib import check, find_class, load, one, out_dir, walk

SQUEEZE, SHIFT = 0.82, 100.0


def play(dump):
    return one(dump, "PlayArea")


def items(node, file_prefix):
    return [n for n in walk(node) if n.get("type") == "MenuItemImage"
            and n.get("file", "").startswith(file_prefix)]


def placed(popup, z, tag, what):
    check(popup["z"] == z, f"{what}: z-order {z}, not {popup['z']}")
    check(popup["tag"] == tag, f"{what}: tag {tag}, not {popup['tag']}")
    check(abs(popup["scaleX"] - SQUEEZE) < 1e-5 and popup["scaleY"] == 1, f"{what}: squeezed")
    check(popup["x"] == SHIFT and popup["y"] == 0, f"{what}: shifted right by 100")
    middle = popup["bbox"][0] + popup["bbox"][2] / 2  # bbox: x, y, width, height
    check(abs(middle - 512) < 10, f"{what}: centred on the window (middle at {middle:.0f})")
    check(set(popup["state"]) >= {"tapSwitch", "keySwitch"}, f"{what}: switches in the dump")


def read_png(path):
    """(width, height, colour type, RGB picture) of an 8-bit RGB(A) PNG, no interlace."""
    with open(path, "rb") as f:
        head = f.read(33)  # signature, then the IHDR chunk, which always comes first
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path} is a PNG")
    w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", head[16:29])
    check(depth == 8 and interlace == 0 and ctype in (2, 6), f"{path}: 8-bit RGB(A)")
    with Image.open(path) as image:
        return w, h, ctype, image.convert("RGB")


def mean_difference(a, b, box):
    """Mean absolute channel difference of two pictures over a design-point box."""
    (_, h, _, pa), (_, _, _, pb) = a, b
    ra, rb = pa.load(), pb.load()
    x0, y0, x1, y1 = box
    total = count = 0
    for y in range(y0, y1, 4):
        row = h - 1 - y  # pictures are stored top row first; design y grows upwards
        for x in range(x0, x1, 4):
            ca, cb = ra[x, row], rb[x, row]
            for k in range(3):
                total += abs(ca[k] - cb[k])
                count += 1
    return total / count


# --- Level 3 won: the completed popup over the frozen level.
done = load("completed.json")
popup = one(done, "LevelCompleted")
placed(popup, 1000000, -1, "completed popup")
check(play(done)["paused"], "the play layer is frozen under the completed popup")
check(any(h["args"] == ["Vantorra_LevelCompleted"] for h in done["host"]), "analytics report")
check(any(e.get("file") == "LEVEL COMPLETED.mp3" for e in done["audio"]["events"]), "jingle")

lv4 = load("level4.json")
check(lv4["globals"]["whichLevel"] == 4, "next level is level 4")
check(not find_class(lv4, "LevelCompleted"), "the new scene has no popup")
check(play(lv4)["state"]["foundCount"] == 0, "level 4 starts from nothing")

# --- Level 4 paused.
paused = load("paused.json")
pause = one(paused, "LevelPause")
placed(pause, 15000000, 121314, "pause popup")
check(paused["globals"]["isPauseScreen"] == 2, "isPauseScreen 2 while paused")
check(play(paused)["paused"] and pause["paused"], "play layer and popup frozen")
check(all(not m["paused"] for m in pause["children"]), "the popup's menus keep working")
store = paused["store"]

for name, music, sound in (("sound_off.json", 0, 1), ("vocal_off.json", 0, 0),
                           ("switches_on.json", 1, 1)):
    d = load(name)
    check(d["globals"]["music"] == music and d["globals"]["sound_flag"] == sound,
          f"{name}: music {music}, sound_flag {sound}")
    check(d["audio"]["music"]["volume"] == music, f"{name}: music volume {music}")
    check(d["audio"]["effectsVolume"] == sound, f"{name}: effects volume {sound}")
    p = one(d, "LevelPause")
    want_sound = "LevelComplete_SoundOn.png" if music else "LevelComplete_SoundOff.png"
    want_vocal = "LevelComplete_Vocal-on.png" if sound else "LevelComplete_Vocal-off.png"
    check(items(p, "LevelComplete_Sound")[0]["file"] == want_sound, f"{name}: sound picture")
    check(items(p, "LevelComplete_Vocal")[0]["file"] == want_vocal, f"{name}: vocal picture")
    check(d["store"] == store, f"{name}: the store is unchanged by the switches")

# --- Share: the picture in the writable folder, the buttons locked for 1.8 s.
shared = load("shared.json")
check(shared["log"].count("Image Captured Successfully") == 1, "one capture logged")
saves = [h for h in shared["host"] if h["method"] == "SaveImageAndroidJNI"]
check(len(saves) == 1 and saves[0]["args"] == ["Image_Save.png"], "share sheet asked once")
buttons = [i for i in items(one(shared, "LevelPause"), "LevelComplete_")
           if i["file"] != "LevelComplete_popup_levelpause.png"]
check(len(buttons) == 6 and all(not i["enabled"] for i in buttons),
      "all six buttons are off while sharing")
check(not play(shared)["state"]["tapSwitch"] and not play(shared)["state"]["keySwitch"],
      "the play layer's switches are off while sharing")
check(shared["store"] == store, "sharing leaves the store alone")
ignored = load("shared_resume_ignored.json")
check(len(find_class(ignored, "LevelPause")) == 1, "resume is off right after a share")

picture_path = os.path.join(out_dir(), "writable", "Image_Save.png")
check(os.path.exists(picture_path), "Image_Save.png in the writable folder")
picture = read_png(picture_path)
check(picture[:3] == (1024, 768, 2), "1024 x 768, RGB without alpha")
board = (220, 140, 820, 630)  # where the popup's board lies on screen
before = read_png(os.path.join(out_dir(), "before_pause.png"))
shown = read_png(os.path.join(out_dir(), "paused.png"))
near, far = mean_difference(picture, before, board), mean_difference(picture, shown, board)
check(near < 8, f"the picture shows the play screen (difference {near:.1f})")
check(far > 30, f"the picture does not show the popup (difference {far:.1f})")

# --- Resumed.
resumed = load("resumed.json")
check(not find_class(resumed, "LevelPause"), "resume removes the popup")
check(resumed["globals"]["isPauseScreen"] == 0 and resumed["globals"]["isplayArea"] == 1,
      "isPauseScreen 0, isplayArea 1")
check(not play(resumed)["paused"] and play(resumed)["state"]["tapSwitch"], "the level goes on")
check(all(not c["paused"] for c in play(resumed)["children"]), "every child resumed")

# --- Lost by time, then replayed.
failed = load("failed.json")
popup = one(failed, "LevelFailed")
placed(popup, 1000000, 2373, "failed popup")
check(not play(failed)["state"]["tapSwitch"], "taps off under the failed popup")
check(any(e.get("file") == "LEVEL FAILED .mp3" for e in failed["audio"]["events"]), "jingle")

again = load("replayed.json")
check(again["globals"]["whichLevel"] == 4, "replay keeps the level")
check(not find_class(again, "LevelFailed"), "a fresh play scene")
check(play(again)["state"]["foundCount"] == 0, "nothing found yet")
check(one(again, "HUDLayer")["state"]["clock"] >= 998, "the clock starts over")
print("ok: shared picture", picture_path, f"(board area: {near:.1f} from the play screen,",
      f"{far:.1f} from the paused screen)")
