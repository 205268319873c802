"""Writes the built-in food table of the nutrition estimate (nutrition_database_rows.cpp) from
table_foods.tsv and the USDA SR24 archive.

  python3 tools/usda_sr/food_table.py ARCHIVE tools/usda_sr/table_foods.tsv \
      app/services/nutrition/nutrition_database_rows.cpp

table_foods.tsv has one line per table name, in table order: the name, the SR food number it
takes its values from, that food's description (for review; rewritten from the archive with
--describe), and why a food stands in for a name that has none of its own. Names that point at one
food share one row. The listed groups below keep their fixed calories, protein, carbohydrates, fat
and fiber; every row takes SR's sugar, sodium, saturated fat and cholesterol. Refuses a name without a food number, an
unknown food number, a listed group split over several foods, and a listed group whose written
values differ from its fixed ones.
"""

import sys

import sr24

# name(s) -> calories, protein, carbohydrates, fat, fiber per 100 g.
LISTED_GROUPS = [
    (("chicken", "chicken breast"), (165, 31, 0, 3.6, 0)),
    (("beef", "ground beef"), (250, 26, 0, 15, 0)),
    (("egg", "eggs"), (155, 13, 1.1, 11, 0)),
    (("rice",), (130, 2.7, 28, 0.3, 0.4)),
    (("flour",), (364, 10, 76, 1, 2.7)),
    (("onion",), (40, 1.1, 9.3, 0.1, 1.7)),
    (("tomato", "tomatoes"), (18, 0.9, 3.9, 0.2, 1.2)),
    (("milk",), (42, 3.4, 5, 1, 0)),
    (("butter",), (717, 0.9, 0.1, 81, 0)),
    (("cheese",), (402, 25, 1.3, 33, 0)),
    (("olive oil", "vegetable oil", "oil"), (884, 0, 0, 100, 0)),
    (("sugar",), (387, 0, 100, 0, 0)),
    (("honey",), (304, 0.3, 82, 0, 0)),
    (("salt",), (0, 0, 0, 0, 0)),
    (("black pepper", "pepper"), (251, 10, 64, 3.3, 25)),
    (("banana",), (89, 1.1, 23, 0.3, 2.6)),
    (("soy sauce",), (53, 8.1, 4.9, 0.6, 0)),
    (("baking powder",), (53, 0, 28, 0, 0)),
    (("baking soda",), (0, 0, 0, 0, 0)),
    (("chicken broth",), (5, 0.5, 0.4, 0.2, 0)),
    (("stock", "broth"), (7, 0.6, 0.4, 0.2, 0)),
    (("crushed tomato", "diced tomato", "tomato can"), (32, 1.6, 7, 0.3, 1.9)),
    (("gochugaru", "korean chili flakes", "korean red pepper flakes"), (282, 12, 56, 17, 27)),
    (("squid", "calamari"), (92, 16, 3.1, 1.4, 0)),
]


class TableError(Exception):
    pass


def read_mapping(path):
    """(name, food number, description, reason) per line, in table order."""
    rows = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            cells += [""] * (4 - len(cells))
            name, food, description, reason = (c.strip() for c in cells[:4])
            if not name:
                raise TableError(f"line {number}: no name")
            if name in seen:
                raise TableError(f"line {number}: {name!r} is listed twice")
            if not food:
                raise TableError(f"line {number}: {name!r} has no SR food number")
            seen.add(name)
            rows.append((name, food, description, reason))
    return rows


def number_text(value):
    """A value as C++ reads it back exactly: the shortest form, always with a decimal point."""
    text = repr(float(value))
    return text if ("." in text or "e" in text) else text + ".0"


def build_rows(mapping, foods):
    """The distinct rows in order of first use, and per name the index of its row."""
    group_of = {}
    for index, (names, _values) in enumerate(LISTED_GROUPS):
        for name in names:
            group_of[name] = index
    group_food = {}
    keys = {}          # row key -> row index
    rows = []          # (values, comment)
    name_rows = []
    for name, food_number, _description, _reason in mapping:
        food = foods.get(food_number)
        if food is None:
            raise TableError(f"{name!r}: unknown SR food number {food_number}")
        group = group_of.get(name)
        if group is not None:
            if group_food.setdefault(group, food_number) != food_number:
                raise TableError(f"{name!r}: its listed group points at {group_food[group]}, "
                                 f"not {food_number}")
            key = ("group", group)
        else:
            key = ("food", food_number)
        if key not in keys:
            values = [float(v) for v in food.table_values()]
            if group is not None:
                values[:5] = LISTED_GROUPS[group][1]
            keys[key] = len(rows)
            rows.append((values, f"{food.number} {food.description}"))
        name_rows.append((name, keys[key]))
    # The written rows of every listed name keep the fixed values.
    for name, row in name_rows:
        group = group_of.get(name)
        if group is not None and tuple(rows[row][0][:5]) != tuple(map(float, LISTED_GROUPS[group][1])):
            raise TableError(f"{name!r}: written values differ from its listed ones")
    return rows, name_rows


def cpp_text(rows, name_rows):
    out = []
    out.append("// Generated by tools/usda_sr/food_table.py from USDA SR24 (public domain) and")
    out.append("// tools/usda_sr/table_foods.tsv; edit those and run the tool again.")
    out.append("#include \"services/nutrition/nutrition_database.h\"")
    out.append("")
    out.append("namespace quillmere {")
    out.append("")
    out.append("namespace {")
    out.append("")
    out.append("// calories, protein, carbohydrates, fat, fiber, sugar, sodium, saturated fat, cholesterol per 100 g.")
    out.append(f"constexpr FoodPer100g kRows[{len(rows)}] = {{")
    for values, comment in rows:
        cells = ", ".join(number_text(v) for v in values)
        out.append(f"    {{{cells}}}, // {comment}")
    out.append("};")
    out.append("")
    out.append(f"constexpr NutritionDatabase::Entry kEntries[{len(name_rows)}] = {{")
    for name, row in name_rows:
        escaped = name.replace("\\", "\\\\").replace("\"", "\\\"")
        out.append(f"    {{u\"{escaped}\", &kRows[{row}]}},")
    out.append("};")
    out.append("")
    out.append("} // namespace")
    out.append("")
    out.append("std::span<const NutritionDatabase::Entry> NutritionDatabase::entries()")
    out.append("{")
    out.append("    return kEntries;")
    out.append("}")
    out.append("")
    out.append("} // namespace quillmere")
    return "\n".join(out) + "\n"


def write_described(path, mapping, foods):
    """Rewrites the description column from the archive, so a review reads what each number is."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("# name\tSR food number\tSR description\treason for a stand-in food\n")
        for name, number, _description, reason in mapping:
            food = foods.get(number)
            if food is None:
                raise TableError(f"{name!r}: unknown SR food number {number}")
            f.write(f"{name}\t{number}\t{food.description}\t{reason}\n")


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    archive, mapping_path, output = args
    try:
        foods = sr24.read_foods(archive)
        mapping = read_mapping(mapping_path)
        if "--describe" in argv:
            write_described(mapping_path, mapping, foods)
        rows, name_rows = build_rows(mapping, foods)
    except (TableError, ValueError, OSError) as error:
        print(f"food_table: {error}", file=sys.stderr)
        return 1
    with open(output, "w", encoding="utf-8") as f:
        f.write(cpp_text(rows, name_rows))
    print(f"food_table: {len(name_rows)} names, {len(rows)} rows")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
