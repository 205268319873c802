"""Reader of the USDA National Nutrient Database for Standard Reference, release 24, as a zip
archive of one XML file per food: <food uid="01001" name="Butter, salted"> with <measure> and
<nutrient amount="717.0" name="Energy"/> children, amounts per 100 g. Standard library only; the
archive is read from the path it is given and nothing else.
"""

import sys
import xml.etree.ElementTree as ET
import zipfile

# The archive's nutrient names for the nine values of the built-in food table, in its order.
TABLE_NUTRIENTS = ("Energy", "Protein", "Carbs", "Fat", "Fiber", "Sugars", "Sodium", "Saturated", "Cholesterol")


class Food:
    def __init__(self, number, description, nutrients):
        self.number = number          # five-digit SR food number, as text ("01001")
        self.description = description
        self.nutrients = nutrients    # nutrient name -> amount text per 100 g

    def table_values(self):
        """The nine table values as the archive writes them; a missing one counts as 0."""
        return tuple(self.nutrients.get(name, "0") for name in TABLE_NUTRIENTS)


def read_foods(path):
    """Every food of the archive, keyed by food number."""
    foods = {}
    with zipfile.ZipFile(path) as archive:
        for entry in archive.namelist():
            if not entry.endswith(".xml"):
                continue
            root = ET.fromstring(archive.read(entry))
            if root.tag != "food":
                raise ValueError(f"{entry}: not a food")
            number = root.get("uid")
            description = root.get("name")
            if not number or description is None:
                raise ValueError(f"{entry}: food without uid or name")
            nutrients = {n.get("name"): n.get("amount") for n in root.iter("nutrient")}
            foods[number] = Food(number, description, nutrients)
    return foods


if __name__ == "__main__":
    # Lists the archive: food number, description.
    for food in sorted(read_foods(sys.argv[1]).values(), key=lambda f: f.number):
        print(f"{food.number}\t{food.description}")
