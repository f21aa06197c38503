#!/usr/bin/python3
"""Writes the bundle's skeleton: the information file and the three content folders."""
import os
import sys

def main(root):
    for folder in ("Content", "Content-hires", "Content-lowres"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    with open(os.path.join(root, "Info.ini"), "w") as info:
        info.write("# What the game reads about its bundle.\n")
        info.write("CFBundleVersion=1.0\n")
        info.write("CFBundleIconFiles=ui/icon.png\n")
    notes = {
        "Content": "Content that exists once: menus, layouts, lists, sounds, fonts' descriptions.\n",
        "Content-hires": "Pictures, sheets, atlases and levels at full resolution.\n",
        # Low-resolution mode is never chosen on this platform; the folder stays for completeness.
        "Content-lowres": "Low-resolution content. The desktop game always uses Content-hires.\n",
    }
    for folder, text in notes.items():
        with open(os.path.join(root, folder, "README.txt"), "w") as note:
            note.write(text)

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
