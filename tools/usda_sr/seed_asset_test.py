"""Runs seed_asset.py over a small archive written here, as the real archive lays foods out."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "seed_asset.py")

BUTTER = {"Energy": "717.0", "Protein": "0.85", "Fat": "81.11", "Retinol": "671.0",
          "Beta-carotene": "158.0", "Alpha-carotene": "0.0", "Beta-cryptoxanthin": "0.0",
          "Vitamin A": "2499.0", "Vitamin D": "60.0"}
FOODS = {
    "01001": ("Butter, salted", BUTTER, '<measure amount="1.0" name="tbsp" grams="14.2"/>'),
    "11282": ("Onions, raw", {"Energy": "40.0", "Carbs": "9.34"}, ""),
    "03002": ("Babyfood, meat, beef, strained", {"Energy": "81.0"}, ""),
    "21001": ("Fast Foods, biscuit", {"Energy": "350.0"}, ""),
    "08001": ("Cereals ready-to-eat, KELLOGG'S ALL-BRAN", {"Energy": "260.0"}, ""),
    "01999": ("Cheese, retired", {"Energy": "300.0"}, ""),
    "43999": ("Onions, pickled, low sodium", {"Energy": "20.0"}, ""),
}


def write_archive(path):
    with zipfile.ZipFile(path, "w") as archive:
        for number, (name, nutrients, measure) in FOODS.items():
            body = "".join(f'<nutrient amount="{v}" name="{k}"/>' for k, v in nutrients.items())
            archive.writestr(f"usda_sr24/{number}.xml",
                             f'<food uid="{number}" name="{name}">{measure}{body}</food>')
        archive.writestr("usda_sr24/deprecated.index", "01999|CHEESE,RETIRED\n")


class SeedAssetTool(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.archive = os.path.join(self.dir.name, "sr.zip")
        self.table = os.path.join(self.dir.name, "foods.tsv")
        self.output = os.path.join(self.dir.name, "asset.json")
        write_archive(self.archive)
        with open(self.table, "w", encoding="utf-8") as f:
            f.write("butter\t01001\nghee\t01001\nonion\t11282\n")

    def tearDown(self):
        self.dir.cleanup()

    def rows(self):
        result = subprocess.run([sys.executable, TOOL, "--table", self.table, self.archive,
                                 self.output], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return {row["fdcId"]: row for row in json.load(open(self.output, encoding="utf-8"))}

    def test_keeps_current_unbranded_foods_of_the_grocery_groups(self):
        # Baby food, fast food, a brand row and a deprecated food are left out; a special-diet
        # number takes the group of the foods that share its first word.
        rows = self.rows()
        self.assertEqual(sorted(rows), [1001, 11282, 43999])
        self.assertEqual(rows[43999]["foodCategory"], "Vegetables and Vegetable Products")

    def test_writes_a_row_with_fdc_nutrient_ids_and_vitamins_a_and_d_converted_from_iu(self):
        butter = self.rows()[1001]
        self.assertEqual(butter["description"], "Butter, salted")
        self.assertEqual(butter["dataType"], "SR Legacy")
        self.assertEqual(butter["foodCategory"], "Dairy and Egg Products")
        self.assertEqual((butter["servingSize"], butter["servingSizeUnit"],
                          butter["householdServing"]), (14.2, "g", "1 tbsp"))
        self.assertEqual(butter["searchKeywords"], "butter, ghee")
        nutrients = butter["nutrients"]
        self.assertEqual(nutrients["1008"], 717.0)
        self.assertEqual(round(nutrients["1106"]), 684)
        self.assertEqual(nutrients["1114"], 1.5)
        # What SR does not give stays absent rather than zero.
        self.assertNotIn("1005", nutrients)

    def test_a_food_without_measures_or_vitamins_has_no_serving_and_no_vitamin_a(self):
        onion = self.rows()[11282]
        self.assertNotIn("servingSize", onion)
        self.assertNotIn("1106", onion["nutrients"])
        self.assertNotIn("1114", onion["nutrients"])


if __name__ == "__main__":
    unittest.main()
