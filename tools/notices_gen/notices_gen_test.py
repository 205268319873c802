"""Runs notices_gen.py over small manifests and CMake files written here."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "notices_gen.py")

CMAKE = """find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
if(QUILLMERE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(Leftover REQUIRED)
endif()
"""


class NoticesGenerator(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.write("notices/qt.txt", "libqt6core6 6.4.2\nLGPL-3 text\n")
        self.write("notices/zlib.txt", "zlib1g 1.2.13\nzlib licence\n")
        self.write("CMakeLists.txt", CMAKE)
        self.components = [
            {"name": "Qt 6", "version": "6.4.2", "licence": "LGPL-3.0-only", "packages": ["Qt6"], "notices": ["notices/qt.txt"]},
            {"name": "zlib", "version": "1.2.13", "licence": "Zlib", "packages": ["ZLIB"], "notices": ["notices/zlib.txt"]},
        ]

    def tearDown(self):
        self.dir.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)

    def run_tool(self):
        self.write("manifest.json", json.dumps({"components": self.components}))
        return subprocess.run([sys.executable, TOOL, "--root", self.root, "--manifest", os.path.join(self.root, "manifest.json"),
                               "--cmake", os.path.join(self.root, "CMakeLists.txt"), "--out", os.path.join(self.root, "out")],
                              capture_output=True, text=True)

    def test_writes_every_component_with_the_text_of_its_notices(self):
        result = self.run_tool()
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.root, "out", "notices.json"), encoding="utf-8") as handle:
            data = json.load(handle)
        self.assertEqual([c["name"] for c in data["components"]], ["Qt 6", "zlib"])
        self.assertIn("LGPL-3 text", data["components"][0]["notice"])
        self.assertEqual(data["components"][1]["licence"], "Zlib")
        with open(os.path.join(self.root, "out", "notices.qrc"), encoding="utf-8") as handle:
            self.assertIn("<file>notices.json</file>", handle.read())

    def test_a_missing_or_empty_notice_stops_it_naming_them(self):
        self.components[0]["notices"].append("notices/gone.txt")
        self.write("notices/zlib.txt", "  \n")
        result = self.run_tool()
        self.assertEqual(result.returncode, 1)
        self.assertIn("Qt 6: notice notices/gone.txt is missing", result.stderr)
        self.assertIn("zlib: notice notices/zlib.txt is empty", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.root, "out", "notices.json")))

    def test_a_linked_package_without_an_entry_stops_it_but_test_packages_are_excepted(self):
        del self.components[1]
        result = self.run_tool()
        self.assertEqual(result.returncode, 1)
        self.assertIn("linked package ZLIB has no manifest entry", result.stderr)
        self.assertNotIn("GTest", result.stderr)
        self.assertNotIn("Leftover", result.stderr)
        self.assertNotIn("PkgConfig", result.stderr)

    def test_an_entry_without_a_licence_stops_it(self):
        self.components[0]["licence"] = ""
        result = self.run_tool()
        self.assertEqual(result.returncode, 1)
        self.assertIn("Qt 6: no licence", result.stderr)


if __name__ == "__main__":
    unittest.main()
