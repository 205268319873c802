"""Writes the food service's seed asset (assets/data/common_ingredients.json) from the USDA SR24
archive: every current food of the groups sold as food, with its nutrients by FoodData Central id.

  python3 tools/usda_sr/seed_asset.py ARCHIVE assets/data/common_ingredients.json
  python3 tools/usda_sr/seed_asset.py --sample 200 --include 01001,04053 ARCHIVE out.json

Left out: deprecated foods (the archive's deprecated.index), baby foods, fast foods, meals and
restaurant foods, the American Indian/Alaska Native group, and brand rows (SR writes brand names in
capitals). A food numbered outside the SR group ranges (the 4xxxx special-diet foods and a few
others) takes the group that most foods with the same first description word have. The names of
the built-in food table (table_foods.tsv) that point at a food become its search keywords.

--table PATH reads another name table than the one beside the tool. --sample N keeps N rows spread evenly over the result, plus the --include food numbers; the tests'
seed list is made that way.
"""

import json
import os
import re
import sys
import xml.etree.ElementTree as ET
import zipfile
from collections import Counter, defaultdict

import food_table
import sr24

# SR food group codes (the first two digits of most food numbers) and their names.
GROUPS = {
    "01": "Dairy and Egg Products",
    "02": "Spices and Herbs",
    "03": "Baby Foods",
    "04": "Fats and Oils",
    "05": "Poultry Products",
    "06": "Soups, Sauces, and Gravies",
    "07": "Sausages and Luncheon Meats",
    "08": "Breakfast Cereals",
    "09": "Fruits and Fruit Juices",
    "10": "Pork Products",
    "11": "Vegetables and Vegetable Products",
    "12": "Nut and Seed Products",
    "13": "Beef Products",
    "14": "Beverages",
    "15": "Finfish and Shellfish Products",
    "16": "Legumes and Legume Products",
    "17": "Lamb, Veal, and Game Products",
    "18": "Baked Products",
    "19": "Sweets",
    "20": "Cereal Grains and Pasta",
    "21": "Fast Foods",
    "22": "Meals, Entrees, and Side Dishes",
    "25": "Snacks",
    "35": "American Indian/Alaska Native Foods",
    "36": "Restaurant Foods",
}
# Newer number ranges that SR files under an older group.
RANGE_GROUPS = {"23": "13", "27": "06", "31": "11"}
LEFT_OUT_GROUPS = {"03", "21", "22", "35", "36"}

# Capital words that are not brands: the USDA commodity foods, "not further specified", the
# "movies, TV" cereal family.
NOT_BRANDS = {"USDA", "NFS", "TV"}
CAPITAL_WORD = re.compile(r"\b[A-Z][A-Z0-9'&.\-]*[A-Z]\b")

# SR nutrient name -> FoodData Central nutrient id, for the amounts that carry over as they are.
DIRECT = {
    "Energy": 1008, "Protein": 1003, "Carbs": 1005, "Fat": 1004, "Fiber": 1079, "Sugars": 2000,
    "Saturated": 1258, "Trans-Fats": 1257, "Monounsaturated": 1292, "Polyunsaturated": 1293,
    "Sodium": 1093, "Potassium": 1092, "Calcium": 1087, "Iron": 1089, "Magnesium": 1090,
    "Phosphorus": 1091, "Zinc": 1095, "Copper": 1098, "Manganese": 1101, "Selenium": 1103,
    "Vitamin C": 1162, "Vitamin E": 1109, "Vitamin K": 1185, "B1 (Thiamine)": 1165,
    "B2 (Riboflavin)": 1166, "B3 (Niacin)": 1167, "B5 (Pantothenic Acid)": 1170,
    "B6 (Pyridoxine)": 1175, "B12 (Cyanocobalamin)": 1178, "Folate": 1177, "Choline": 1180,
    "Cholesterol": 1253, "Water": 1051,
}
VITAMIN_A_RAE = 1106
VITAMIN_D_UG = 1114
CAROTENOIDS = ("Retinol", "Beta-carotene", "Alpha-carotene", "Beta-cryptoxanthin")


class AssetError(Exception):
    pass


def amount(text):
    value = float(text)
    if value != value or value < 0 or value == float("inf"):
        raise AssetError(f"amount {text!r} is not a finite amount")
    return value


def nutrients_of(food):
    """FDC id (as text) -> amount per 100 g. SR's vitamin A and D are in IU: A becomes retinol
    activity equivalents from its parts, D micrograms (IU / 40). What SR lacks stays absent."""
    out = {}
    for name, fdc_id in DIRECT.items():
        text = food.nutrients.get(name)
        if text is not None:
            out[fdc_id] = amount(text)
    parts = {name: food.nutrients.get(name) for name in CAROTENOIDS}
    if any(v is not None for v in parts.values()):
        part = {name: amount(v) if v is not None else 0.0 for name, v in parts.items()}
        out[VITAMIN_A_RAE] = round(part["Retinol"] + part["Beta-carotene"] / 12
                                   + (part["Alpha-carotene"] + part["Beta-cryptoxanthin"]) / 24, 3)
    if food.nutrients.get("Vitamin D") is not None:
        out[VITAMIN_D_UG] = round(amount(food.nutrients["Vitamin D"]) / 40, 3)
    return {str(k): out[k] for k in sorted(out)}


def first_word(description):
    return re.split(r"[ ,]", description, maxsplit=1)[0].lower()


def assign_groups(foods):
    """Food number -> group code, for every food."""
    direct = {}
    votes = defaultdict(Counter)
    for number, food in foods.items():
        code = RANGE_GROUPS.get(number[:2], number[:2])
        if code in GROUPS:
            direct[number] = code
            votes[first_word(food.description)][code] += 1
    out = dict(direct)
    for number, food in foods.items():
        if number in out:
            continue
        counts = votes.get(first_word(food.description))
        # Ties go to the lower code, so the result does not hang on the archive's order.
        out[number] = min(counts.items(), key=lambda kv: (-kv[1], kv[0]))[0] if counts else None
    return out


def is_brand(description):
    return any(word not in NOT_BRANDS for word in CAPITAL_WORD.findall(description))


def number_text(value):
    """A measure's count as a cook writes it: 1, not 1.0."""
    return f"{value:g}" if value == int(value) else repr(value)


def read_measures(archive_path):
    """Food number -> (amount, name, grams) of its first household measure."""
    measures = {}
    with zipfile.ZipFile(archive_path) as archive:
        for entry in archive.namelist():
            if not entry.endswith(".xml"):
                continue
            root = ET.fromstring(archive.read(entry))
            measure = root.find("measure")
            if measure is not None:
                measures[root.get("uid")] = (amount(measure.get("amount")), measure.get("name"),
                                             amount(measure.get("grams")))
    return measures


def read_deprecated(archive_path):
    with zipfile.ZipFile(archive_path) as archive:
        try:
            text = archive.read("usda_sr24/deprecated.index").decode("utf-8", "replace")
        except KeyError:
            return set()
    return {line.split("|", 1)[0] for line in text.splitlines() if line.strip()}


def table_keywords(mapping_path):
    """Food number -> the built-in table's names that take their values from it, in table order."""
    names = defaultdict(list)
    for name, number, _description, _reason in food_table.read_mapping(mapping_path):
        names[number].append(name)
    return names


def build_rows(foods, measures, deprecated, keywords):
    groups = assign_groups(foods)
    rows = []
    for number in sorted(foods):
        food = foods[number]
        code = groups.get(number)
        if number in deprecated or code is None or code in LEFT_OUT_GROUPS:
            continue
        if is_brand(food.description):
            continue
        nutrients = nutrients_of(food)
        if "1008" not in nutrients:
            continue
        row = {"fdcId": int(number), "description": food.description, "dataType": "SR Legacy",
               "foodCategory": GROUPS[code]}
        measure = measures.get(number)
        if measure is not None:
            count, name, grams = measure
            row["servingSize"] = grams
            row["servingSizeUnit"] = "g"
            row["householdServing"] = f"{number_text(count)} {name}"
        if keywords.get(number):
            row["searchKeywords"] = ", ".join(keywords[number])
        row["nutrients"] = nutrients
        rows.append(row)
    ids = [row["fdcId"] for row in rows]
    if len(ids) != len(set(ids)):
        raise AssetError("two foods share one id")
    return rows


def sample(rows, count, include):
    if count >= len(rows):
        return rows
    step = len(rows) / count
    chosen = {int(i * step) for i in range(count)}
    wanted = {int(n) for n in include}
    picked = [row for i, row in enumerate(rows) if i in chosen or row["fdcId"] in wanted]
    missing = wanted - {row["fdcId"] for row in picked}
    if missing:
        raise AssetError(f"not in the asset: {sorted(missing)}")
    return picked


def asset_text(rows):
    lines = [json.dumps(row, ensure_ascii=False, separators=(",", ":")) for row in rows]
    return "[\n" + ",\n".join(lines) + "\n]\n"


def main(argv):
    count = None
    include = []
    mapping = os.path.join(os.path.dirname(os.path.abspath(__file__)), "table_foods.tsv")
    args = []
    it = iter(argv)
    for arg in it:
        if arg == "--sample":
            count = int(next(it))
        elif arg == "--table":
            mapping = next(it)
        elif arg == "--include":
            include = [n for n in next(it).split(",") if n]
        else:
            args.append(arg)
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    archive, output = args
    try:
        foods = sr24.read_foods(archive)
        rows = build_rows(foods, read_measures(archive), read_deprecated(archive),
                          table_keywords(mapping))
        if count is not None:
            rows = sample(rows, count, include)
    except (AssetError, food_table.TableError, ValueError, OSError) as error:
        print(f"seed_asset: {error}", file=sys.stderr)
        return 1
    with open(output, "w", encoding="utf-8") as f:
        f.write(asset_text(rows))
    print(f"seed_asset: {len(rows)} foods")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
