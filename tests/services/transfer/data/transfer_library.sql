-- A library as the app leaves it, for the transfer tests: the seeded rows, a second cookbook
-- and one deleted on another device, recipes with headings, links, tags and a cover, one in the
-- trash, taxonomy, a list with items and meal plans. @DOCS is the documents folder the test made.
-- The seeded rows carry the time of the run: fixed here so the bundle is the same every time.
UPDATE cookbooks SET created_at = 1714000000;
UPDATE categories SET created_at = 1714000000;
UPDATE shopping_categories SET created_at = 1714000000;
UPDATE tags SET created_at = 1714000000;
UPDATE shopping_lists SET created_at = 1714000000, updated_at = 1714000000;
INSERT INTO cookbooks (id, name, description, image_path, created_at, updated_at) VALUES
  ('cb_weeknights', 'Weeknights', 'Quick dinners', '@DOCS/images/covers/weeknights.png', 1714000000, 1714100000);
INSERT INTO cookbooks (id, name, description, created_at, deleted_at) VALUES
  ('cb_gone', 'Gone', NULL, 1714000002, 1714500000);

INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes,
    source_url, image_path, course_id, category_id, rating, notes, nutrition_json, is_favorite, is_pinned,
    created_at, updated_at, deleted_at, last_viewed_at) VALUES
  ('r01', 'starter', 'Soup', 'Hearty', '4', 45, NULL, 'https://example.org/soup', '@DOCS/images/soup.png',
    'main', 'cat_soup,cat_winter', 5, 'Freezes "well"', '{"calories":120}', 1, 1, 1714602600, 1714602660, NULL,
    1714700000),
  ('r02', 'cb_weeknights', 'Stock', NULL, NULL, NULL, 90, NULL, '@DOCS/notes.txt', NULL, NULL, NULL, NULL, NULL,
    0, 0, 1714602601, 1714602601, NULL, NULL),
  ('r_trash', 'starter', 'Trashed stew', NULL, NULL, NULL, NULL, NULL, '/elsewhere/stew.jpg', NULL, NULL, NULL,
    NULL, NULL, 0, 0, 1714602606, 1714602606, 1714700000, NULL);

-- Written out of order: the bundle sorts each recipe's rows by their sort order.
INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES
  ('r01_ing_2', 'r01', 2, '2', 'cups', 'stock', 'hot'),
  ('r01_ing_0', 'r01', 0, NULL, NULL, 'For the base', '__header__'),
  ('r01_ing_1', 'r01', 1, '1', NULL, 'onion', NULL),
  ('r02_ing_0', 'r02', 0, '1', 'kg', 'bones', NULL),
  ('r_trash_ing_0', 'r_trash', 0, '1', NULL, 'beef', NULL);
INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, image_path, notes) VALUES
  ('r01_step_1', 'r01', 1, 'Simmer', 30, '@DOCS/images/steps/simmer.png', NULL),
  ('r01_step_0', 'r01', 0, 'The base', NULL, NULL, '__header__'),
  ('r02_step_0', 'r02', 0, 'Boil', 180, NULL, NULL);
INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) VALUES
  ('r01', 'r01_ing_2', 'r02', 1.0, 0, 1714602600),
  ('r01', 'r01_ing_1', 'r_trash', 0.5, 1, 1714602600);
INSERT INTO tags (id, name, color, icon, sort_order, is_built_in, created_at) VALUES
  ('fixture_tag', 'Quick', '#FF8800', 'bolt', 1, 0, 1714000000);
INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r01', 'fixture_tag'), ('r02', 'fixture_tag');
INSERT INTO custom_categories (id, cookbook_id, name, emoji, sort_order, created_at) VALUES
  ('cc_1', 'starter', 'Soups', '🍲', 0, 1714000000);
INSERT INTO custom_courses (id, cookbook_id, name, emoji, sort_order, created_at) VALUES
  ('co_1', 'cb_weeknights', 'Late supper', '🌙', 0, 1714000000);
INSERT INTO shopping_lists (id, name, color, is_default, created_at, updated_at) VALUES
  ('list_party', 'Party', 'FF00AA00', 0, 1714000000, 1714000000);
INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, shopping_category_id, is_checked, is_favorite,
    use_count, note, sort_order, recipe_id, created_at, updated_at) VALUES
  ('item_2', 'list_party', 'Crisps', '2', 'bags', 'snacks', 1, 0, 3, NULL, 2, NULL, 1714000000, 1714000000),
  ('item_1', 'list_party', 'Lemons', NULL, NULL, NULL, 0, 1, 0, 'unwaxed', 1, 'r01', 1714000000, 1714000000);
-- meal_1 is midnight of 2 May 2024 in Berlin, two hours east of UTC.
INSERT INTO meal_plans (id, date, time, name, meal_type, custom_meal, recipe_id, notes, card_color, alert_enabled,
    alert_sent, created_at, updated_at) VALUES
  ('meal_1', 1714600800, 1714669200, NULL, 'Dinner', NULL, 'r01', 'Guests', 'rot:120', 1, 0, 1714000000,
    1714000000),
  ('meal_2', 1714687200, NULL, 'Leftovers', 'Lunch', 'Anything', NULL, NULL, NULL, 0, 0, 1714000000, 1714000000);
