"""The pick is stored and the next launch (second/) starts in Japanese."""
import os
import e2elib as e


def title_files(d):
    screens = e.find_class(d, "Main_Screen")
    e.check(len(screens) == 1, f"{len(screens)} title screens")
    return {n.get("file") for n in e.walk(screens[0])}


first = e.load("launch.json")
e.check(first["globals"]["LanguageID"] == 13, "first launch is not English")
e.check("Start_title.png" in title_files(first), "first launch has no English title")

picked = e.load("picked.json")
e.check(picked["globals"]["LanguageID"] == 26, "the pick did not set Japanese")
e.check(picked["store"].get("IsLocalAppLanguage") is True, "IsLocalAppLanguage not stored")
e.check(picked["store"].get("MyMultiLanguageID") == 26, "MyMultiLanguageID not stored")
e.check("Start_Japanese.png" in title_files(picked), "the rebuilt title is not Japanese")
e.check(not e.find_class(picked, "LanguageSelection"), "the popup is still there")
# The host hears of the language at launch and again on the pick.
calls = [c for c in picked["host"] if c["method"] == "call_multilang"]
e.check(len(calls) == 2 and calls[1]["frame"] > 0, f"language calls {calls}")

again = e.load(os.path.join("second", "launch.json"))
e.check(again["globals"]["LanguageID"] == 26, "the restart forgot the pick")
e.check("Start_Japanese.png" in title_files(again), "the restart shows no Japanese title")
