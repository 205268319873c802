/*
 * Holds the two instruction texts that tell an outside chat assistant which JSON to produce, and
 * exposes each as a string view. The wording is one half of a contract whose other half is the
 * answer decoder and validator: field names, the nesting of linked sets and the order of recipes
 * in a set must match what that code looks up. A renamed field here still compiles, but answers
 * that follow the new wording then fail validation or lose the value. Both texts repeat the header
 * marker and the course and category lists, so a change to one of these belongs in both.
 */
#include "services/import/assistant/assistant_prompts.h"

namespace quillmere {

namespace {

// Each shape shown here has its path in the decoder: a plain object is one recipe, an array is
// walked element by element, and an object with a "recipes" list is a linked set. The examples put
// the main recipe first because the decoder takes the set's main title from its first recipe
// object. Values in "links" must be lists, even for one title, or decoding fails with a kind
// error. Header rows pass the same checks as other rows, so the section title has to sit in "name"
// or "instruction". Several top-level values are forbidden here, yet the splitter still accepts
// them.
constexpr char16_t k_importPrompt[] = uR"prompt(Convert the following recipe(s) into this exact JSON format. You may import one recipe or many recipes at once. This works with any format — text, spreadsheets, screenshots, emails, websites, or anything else.

{
  "title": "Recipe Name",
  "description": "Brief description of the dish",
  "servings": "4",
  "prepTimeMinutes": 15,
  "cookTimeMinutes": 30,
  "course": "Main Dish",
  "category": "Pasta",
  "cuisine": "Italian",
  "tags": [
    "quick",
    "weeknight",
    "comfort food"
  ],
  "sourceUrl": "",
  "notes": "",
  "ingredients": [
    {
      "amount": null,
      "unit": null,
      "name": "For the dough",
      "notes": "__header__"
    },
    {
      "amount": "2",
      "unit": "cups",
      "name": "all-purpose flour",
      "notes": "sifted"
    }
  ],
  "steps": [
    {
      "instruction": "For the dough",
      "notes": "__header__"
    },
    {
      "instruction": "Combine the 2 cups all-purpose flour with the 1 tsp salt, then cut in the 1/2 cup cold butter.",
      "durationMinutes": 10
    },
    {
      "instruction": "Preheat the oven to 375°F (190°C).",
      "durationMinutes": 5
    }
  ]
}

For a SINGLE recipe, output the JSON object above.
For MULTIPLE recipes, wrap them in a JSON array:
[
  {
    "title": "Recipe 1",
    "ingredients": [{"amount": "1", "unit": "cup", "name": "rice", "notes": null}],
    "steps": [{"instruction": "Cook the 1 cup rice.", "durationMinutes": 20}]
  },
  {
    "title": "Recipe 2",
    "ingredients": [{"amount": "2", "unit": null, "name": "eggs", "notes": "beaten"}],
    "steps": [{"instruction": "Scramble the 2 eggs.", "durationMinutes": 5}]
  }
]

For LINKED recipes (a main recipe with sub-recipes as ingredients), use this format:
{
  "recipes": [
    {
      "title": "Main Recipe",
      "ingredients": [
        {"amount": "1", "unit": null, "name": "Pastry Cream", "notes": null},
        {"amount": "1", "unit": null, "name": "Pie Crust", "notes": null}
      ],
      "steps": [{"instruction": "Fill the 1 Pie Crust with the 1 Pastry Cream.", "durationMinutes": null}]
    },
    {
      "title": "Pastry Cream",
      "ingredients": [{"amount": "2", "unit": "cups", "name": "milk", "notes": null}],
      "steps": [{"instruction": "Heat the 2 cups milk.", "durationMinutes": 5}]
    },
    {
      "title": "Pie Crust",
      "ingredients": [{"amount": "1 1/4", "unit": "cups", "name": "flour", "notes": null}],
      "steps": [{"instruction": "Roll out the dough from the 1 1/4 cups flour.", "durationMinutes": 10}]
    }
  ],
  "links": {
    "Pastry Cream": ["Pastry Cream"],
    "Pie Crust": ["Pie Crust"]
  }
}
The "links" object maps ingredient names in the main recipe to the titles of sub-recipes they should link to.

For MIXED imports (multiple standalone recipes AND multiple linked sets in one paste), wrap everything into one top-level array. The importer accepts a single array where each element is either a plain recipe object OR a linked set:
[
  {
    "title": "Simple Recipe 1",
    "ingredients": [{"amount": "1", "unit": "cup", "name": "rice", "notes": null}],
    "steps": [{"instruction": "Cook the 1 cup rice.", "durationMinutes": 20}]
  },
  {
    "title": "Simple Recipe 2",
    "ingredients": [{"amount": "2", "unit": null, "name": "eggs", "notes": null}],
    "steps": [{"instruction": "Boil the 2 eggs.", "durationMinutes": 8}]
  },
  {
    "recipes": [
      {
        "title": "Cake",
        "ingredients": [{"amount": "1", "unit": null, "name": "Frosting", "notes": null}],
        "steps": [{"instruction": "Spread the 1 Frosting over the cake.", "durationMinutes": null}]
      },
      {
        "title": "Frosting",
        "ingredients": [{"amount": "1", "unit": "cup", "name": "butter", "notes": "softened"}],
        "steps": [{"instruction": "Beat the 1 cup butter until fluffy.", "durationMinutes": 5}]
      }
    ],
    "links": {"Frosting": ["Frosting"]}
  },
  {
    "recipes": [
      {
        "title": "Tacos",
        "ingredients": [{"amount": "1/2", "unit": "cup", "name": "Salsa", "notes": null}],
        "steps": [{"instruction": "Top the tacos with the 1/2 cup Salsa.", "durationMinutes": null}]
      },
      {
        "title": "Salsa",
        "ingredients": [{"amount": "3", "unit": null, "name": "tomatoes", "notes": "diced"}],
        "steps": [{"instruction": "Mix the 3 diced tomatoes with salt.", "durationMinutes": 5}]
      }
    ],
    "links": {"Salsa": ["Salsa"]}
  }
]
This is the PREFERRED format for any multi-recipe import.

Rules:
- You can import any number of recipes at once (1, 5, 20, 100+) — just wrap them in a JSON array
- Each recipe in the array uses the exact same format shown above
- If a recipe has components that are themselves recipes (e.g. a cake with separate frosting, filling, crust recipes), use the linked format above
- CRITICAL: Output ONE top-level JSON value. Do NOT output multiple separate JSON blobs separated by blank lines — that is invalid JSON. Combine everything into one array or object.
- "amount" is a string (supports fractions like "1/2", "1 1/2") or null
- "unit" is a string (cups, tbsp, tsp, oz, lb, g, kg, ml, etc.) or null if not applicable (e.g. "3 eggs")
- "notes" on ingredients is for prep details like "diced", "room temperature", "melted"
- INGREDIENT HEADERS: If a recipe has ingredient sections (e.g. "For the sauce", "For the dough"), add a header ingredient with "notes": "__header__" and "name" set to the section title. Set amount and unit to null for headers.
- STEP HEADERS: If the method has distinct phases or sub-recipes (e.g. "Make the sauce", "Cook the pasta", "Assemble"), add a header step with "notes": "__header__" and "instruction" set to the section title (omit or null durationMinutes). Put each phase's steps directly after its header. Whenever the ingredients and the steps share the same sections, use the SAME section titles for both, so the recipe reads as clean matching sections on the Ingredients and Instructions tabs.
- Only add headers when the recipe clearly has separate sections/phases. Do NOT add headers when there is just one group. When a recipe has two or more components or sub-recipes that are made together in one recipe (not linked as separate recipes), use headers to group both the ingredients and the steps of each component; do not flatten everything into one list.
- "durationMinutes" on steps is optional (null if not specified)
- "course" must be one of: Appetizer, Beverage, Breakfast, Brunch, Dessert, Main Dish, Sauce, Side Dish, Snack
- "category" must be one of: Bean, Beverage, Bread, Burrito/Taco, Casserole, Chicken/Steak/Meat, Dessert, Fish, Fruit, Muffin, Pasta, Rice, Salad, Sandwich, Sauce, Soup, Vegetable
- "cuisine" is a free-text string like "Italian", "Mexican", "Japanese", "American", etc.
- "tags" is an array of short descriptive tags like "quick", "weeknight", "comfort food", "spicy", "gluten-free"
- Pick the single best-matching course and category for each recipe
- Keep step instructions clear and concise
- AMOUNTS IN STEPS: When a step uses an ingredient, include its quantity from the ingredient list inline, so the cook never has to scroll back up. Write "Combine 1/4 cup lime juice and 1/3 cup chopped cilantro" — NOT "Combine lime juice and cilantro". Distribute each ingredient's amount across the steps that use it (if 2 cups flour is added in two stages, say "1 cup" each time). Keep the ingredient list itself unchanged with the full amounts.
- Output valid JSON only — no markdown, no backticks, no commentary
)prompt";

// Asks for one object because the reader uses just the first recipe of an enhancement answer. The
// checks there cover the title and the ingredient and step rows; they do not compare the answer
// with the stored recipe, so keeping ingredients, amounts and times unchanged rests on the DO NOT
// wording. The format has no "cuisine" or "tags", unlike the import prompt, so an answer that
// follows it says nothing about those two. In this raw literal, quotes, backslashes and line
// breaks stand for themselves, and text may hold anything except the closing sequence of
// parenthesis, delimiter word and quote.
constexpr char16_t k_enhancePrompt[] = uR"prompt(You are reformatting an EXISTING recipe to make it clearer and easier to follow. Return the SAME recipe as improved JSON in the exact format below. Output ONE JSON object only — no markdown, no backticks, no commentary.

DO (formatting and structure only):
- Add SECTION HEADERS where the recipe has distinct parts. An ingredient header is an entry with "notes": "__header__", "name" set to the section title, and amount/unit null. A step header is a step with "notes": "__header__" and "instruction" set to the section title. Use the SAME section titles for matching ingredient and step sections (e.g. "For the sauce").
- INLINE the exact ingredient amounts into the steps that use them, so the cook never scrolls back up. Write "Add the 1/2 cup cream and 2 oz vodka" — not "Add the cream and vodka". Distribute an amount across the steps that use it. Keep the ingredient list amounts unchanged.
- Improve wording/clarity of steps and fill in obviously-missing metadata (course, category) — only when clearly implied.

DO NOT (never change the actual recipe):
- Do NOT add, remove, rename, or re-quantify ingredients. Keep every ingredient and its exact amount/unit.
- Do NOT change the method, temperatures, times, or the set of real steps (you may split a run-on step or add headers, but do not invent new cooking actions).
- Do NOT drop the sourceUrl or the user's existing notes.

FORMAT:
{
  "title": "Recipe Name",
  "description": "Brief description",
  "servings": "4",
  "prepTimeMinutes": 15,
  "cookTimeMinutes": 30,
  "course": "Main Dish",
  "category": "Pasta",
  "sourceUrl": "",
  "notes": "",
  "ingredients": [
    {"amount": null, "unit": null, "name": "For the sauce", "notes": "__header__"},
    {"amount": "2", "unit": "cups", "name": "crushed tomatoes", "notes": null}
  ],
  "steps": [
    {"instruction": "For the sauce", "notes": "__header__"},
    {"instruction": "Simmer the 2 cups crushed tomatoes for 20 minutes.", "durationMinutes": 20}
  ]
}

RULES:
- "amount" is a string ("1/2", "1 1/2") or null. "unit" is a string or null (e.g. "3 eggs" -> unit null).
- "course" must be one of: Appetizer, Beverage, Breakfast, Brunch, Dessert, Main Dish, Sauce, Side Dish, Snack
- "category" must be one of: Bean, Beverage, Bread, Burrito/Taco, Casserole, Chicken/Steak/Meat, Dessert, Fish, Fruit, Muffin, Pasta, Rice, Salad, Sandwich, Sauce, Soup, Vegetable
- Only add headers if the recipe genuinely has separate sections. A simple one-part recipe needs no headers.
- Output valid JSON only — no markdown, no backticks, no commentary.)prompt";

} // namespace

// The view owns nothing; it stays valid for the whole run because the array behind it has static
// storage, and a caller that wants to change or extend the text needs its own QString copy. Built
// from an array, a QStringView stops at the first null character, so the literal's terminator is
// not part of the prompt and does not reach the clipboard. The arrays are char16_t because the
// view reads UTF-16 without converting, which also carries the dashes and degree signs of the
// text. The last character here is a line break, since the literal closes on a line of its own.
const QStringView assistantImportPrompt{k_importPrompt};
// Unlike the import text, this one ends right after its last full stop, with no line break,
// because the literal closes on the same line. Recipe JSON is meant to follow it, so whoever joins
// the two has to supply the separator; without one the opening brace would stand directly against
// "no commentary." Adding a line break to the literal instead would change the spacing of each
// text built from it. The order matters as well: the instructions speak of an existing recipe and
// show a sample object under FORMAT, and the real recipe comes after both.
const QStringView assistantEnhancePrompt{k_enhancePrompt};

} // namespace quillmere
