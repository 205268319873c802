"""Runs food_table.py over a three-food archive written here, as the real archive lays foods out."""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "food_table.py")

FOODS = {
    "05064": ("Chicken, broilers or fryers, breast, meat only, cooked, roasted",
              {"Energy": "165.0", "Protein": "31.02", "Carbs": "0.0", "Fat": "3.57",
               "Fiber": "0.0", "Sugars": "0.0", "Sodium": "74.0", "Saturated": "1.01",
               "Cholesterol": "85.0"}),
    "11282": ("Onions, raw",
              {"Energy": "40.0", "Protein": "1.1", "Carbs": "9.34", "Fat": "0.1",
               "Fiber": "1.7", "Sugars": "4.24", "Sodium": "4.0", "Saturated": "0.042",
               "Cholesterol": "0.0"}),
    "16427": ("Tofu, raw, regular, prepared with calcium sulfate",
              {"Energy": "76.0", "Protein": "8.08", "Carbs": "1.87", "Fat": "4.78",
               "Fiber": "0.3", "Sodium": "7.0", "Saturated": "0.691"}),
}


def write_archive(path):
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n")
        for number, (name, nutrients) in FOODS.items():
            body = "".join(f'<nutrient amount="{v}" name="{k}"/>' for k, v in nutrients.items())
            archive.writestr(f"usda_sr24/{number}.xml",
                             f'<food uid="{number}" name="{name}"><measure amount="1.0" '
                             f'name="cup" grams="160.0"/>{body}</food>')


class FoodTableTool(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.archive = os.path.join(self.dir.name, "sr.zip")
        self.mapping = os.path.join(self.dir.name, "foods.tsv")
        self.output = os.path.join(self.dir.name, "rows.cpp")
        write_archive(self.archive)

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, lines, *flags):
        with open(self.mapping, "w", encoding="utf-8") as f:
            f.write("# name\tnumber\tdescription\treason\n" + "".join(l + "\n" for l in lines))
        return subprocess.run([sys.executable, TOOL, *flags, self.archive, self.mapping, self.output],
                              capture_output=True, text=True)

    def test_writes_one_row_per_food_with_the_listed_values_and_the_rest_from_sr(self):
        result = self.run_tool(["chicken\t05064", "chicken breast\t05064", "onion\t11282",
                                "tofu\t16427", "bean curd\t16427\t\tsame food"])
        self.assertEqual(result.returncode, 0, result.stderr)
        text = open(self.output, encoding="utf-8").read()
        # chicken keeps the listed 31 g protein and 3.6 g fat but takes SR's sodium, saturated
        # fat and cholesterol.
        self.assertIn("{165.0, 31.0, 0.0, 3.6, 0.0, 0.0, 74.0, 1.01, 85.0}, // 05064", text)
        # onion keeps its listed values and gains SR's sugar.
        self.assertIn("{40.0, 1.1, 9.3, 0.1, 1.7, 4.24, 4.0, 0.042, 0.0}, // 11282", text)
        # A plain food takes SR's values as they stand; a value SR lacks is 0.
        self.assertIn("{76.0, 8.08, 1.87, 4.78, 0.3, 0.0, 7.0, 0.691, 0.0}, // 16427", text)
        self.assertIn("kRows[3]", text)
        self.assertIn('{u"chicken breast", &kRows[0]}', text)
        self.assertIn('{u"bean curd", &kRows[2]}', text)

    def test_describe_rewrites_the_description_column_from_the_archive(self):
        result = self.run_tool(["onion\t11282\twrong\t"], "--describe")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("onion\t11282\tOnions, raw\t", open(self.mapping, encoding="utf-8").read())

    def test_refuses_faulty_mappings(self):
        cases = {
            "a name without a food number": ["onion\t"],
            "an unknown food number": ["onion\t99999"],
            "a listed group split over two foods": ["chicken\t05064", "chicken breast\t16427"],
            "a name listed twice": ["onion\t11282", "onion\t11282"],
        }
        for name, lines in cases.items():
            with self.subTest(name):
                if os.path.exists(self.output):
                    os.remove(self.output)
                result = self.run_tool(lines)
                self.assertEqual(result.returncode, 1)
                self.assertIn("food_table:", result.stderr)
                self.assertFalse(os.path.exists(self.output))


if __name__ == "__main__":
    unittest.main()
