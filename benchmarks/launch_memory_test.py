#!/usr/bin/env python3
"""The figures launch-memory.py gives: only where both sides' runs agree, never below a floor."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
script = importlib.util.spec_from_file_location("launch_memory", os.path.join(HERE, "launch-memory.py"))
launch_memory = importlib.util.module_from_spec(script)
script.loader.exec_module(launch_memory)


class AboveTest(unittest.TestCase):
    def test_figures_and_refusals(self):
        quiet = [159.4, 159.2, 159.5]
        cases = [
            # (the program's peaks, the floor's peaks, what the line says)
            ([198.7, 199.3, 199.1], quiet, "39.7 MiB (199.1 against 159.4)"),
            # The floor under load (the turn that once printed a negative figure).
            ([198.7, 199.3, 199.1], [159.4, 231.0, 159.2],
             "no figure: the runs of floor disagree (159.2 to 231.0 MiB, 71.8 apart"),
            ([198.7, 240.0, 199.1], quiet, "no figure: the runs of game disagree"),
            ([150.0, 150.2, 150.1], quiet, "no figure: game (150.1 MiB) lies below its floor (159.4 MiB)"),
            # One run has no spread: a figure.
            ([170.0], [160.0], "10.0 MiB (170.0 against 160.0)"),
        ]
        for game, floor, expected in cases:
            with self.subTest(game=game, floor=floor):
                line = launch_memory.above("label", {"game": game, "floor": floor}, "game", "floor", 2.0)
                self.assertIn(expected, line)
                self.assertTrue(line.startswith("label (game above floor):"))
                self.assertNotIn("-", line.split(":", 1)[1].split("(")[0])


class LevelMusicTest(unittest.TestCase):
    def test_the_levels_own_music_is_found(self):
        content = os.path.join(HERE, "..", "content")
        music = launch_memory.level_music(content, "tutorial.first")
        self.assertTrue(os.path.isfile(music), music)
        self.assertTrue(music.endswith(".m4a"))
        with self.assertRaises(SystemExit):
            launch_memory.level_music(content, "tutorial.nowhere")


if __name__ == "__main__":
    unittest.main()
