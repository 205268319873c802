-- A small library as the app leaves it, for the export tests: three cookbooks in use with 15
-- recipes, a deleted cookbook, a trashed recipe, headings, links, tags, taxonomy, lists, meal
-- plans and pictures. @DOCS is the documents folder the test made.
UPDATE cookbooks SET description = NULL WHERE id = 'starter';
INSERT INTO cookbooks (id, name, description, image_path, created_at) VALUES
  ('cb_weeknights', 'Weeknights', 'Quick dinners', '@DOCS/images/covers/weeknights.png', 1714000000),
  ('cb_baking', '', NULL, '@DOCS/images/missing_cover.jpg', 1714000001);
INSERT INTO cookbooks (id, name, description, created_at, deleted_at) VALUES
  ('cb_gone', 'Gone', 'Deleted on another device', 1714000002, 1714500000);

INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes,
    source_url, image_path, course_id, category_id, rating, notes, nutrition_json, is_favorite, created_at,
    updated_at, deleted_at) VALUES
  ('r01', 'starter', 'Soup', 'Hearty', '4', 45, NULL, 'https://example.org/soup', '@DOCS/images/soup.png',
    'main', 'cat_soup,cat_winter', 5, 'Freezes well', '{"calories":120}', 1, 1714602600, 1714602600, NULL),
  ('r02', 'starter', 'a/b: c?', NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, 0, 1714602601, 1714602601, NULL),
  ('r03', 'starter', 'Lost picture', NULL, '2', 10, 20, NULL, '@DOCS/images/gone.jpg', NULL, NULL, NULL, NULL,
    NULL, 0, 1714602602, 1714602602, NULL),
  ('r04', 'starter', 'Twin steps', NULL, NULL, NULL, 90, NULL, NULL, NULL, NULL, 3, NULL, NULL, 0, 1714602603,
    1714602603, NULL),
  ('r05', 'starter', 'Q\/:*?"<>|Z', NULL, NULL, NULL, NULL, NULL, '@DOCS/notes.txt', NULL, NULL, NULL, NULL,
    NULL, 0, 1714602604, 1714602604, NULL),
  ('r06', 'starter', '', NULL, NULL, NULL, NULL, NULL, '', NULL, NULL, NULL, NULL, NULL, 0, 1714602605,
    1714602605, NULL),
  ('r_trash', 'starter', 'Trashed stew', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0,
    1714602606, 1714602606, 1714700000),
  ('r07', 'cb_weeknights', 'Soup', 'Lighter', NULL, 15, 15, NULL, NULL, NULL, 'cat_soup', NULL, NULL, NULL, 0,
    1714602607, 1714602607, NULL),
  ('rec:8 é', 'cb_weeknights', 'Odd id', NULL, NULL, NULL, NULL, NULL, '@DOCS/images/odd.jpg', NULL, NULL, NULL,
    NULL, NULL, 0, 1714602608, 1714602608, NULL),
  ('r09', 'cb_weeknights', 'Tacos', NULL, '6', 20, 10, NULL, '@DOCS/images/soup.png', NULL, NULL, 4, NULL, NULL,
    1, 1714602609, 1714602609, NULL),
  ('r10', 'cb_weeknights', 'Stir fry', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0,
    1714602610, 1714602610, NULL),
  ('r11', 'cb_weeknights', 'Omelette', NULL, '1', 5, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1714602611,
    1714602611, NULL),
  ('r12', 'cb_baking', 'Bread', NULL, '1 loaf', 30, 40, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1714602612,
    1714602612, NULL),
  ('r13', 'cb_baking', 'Scones', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1714602613,
    1714602613, NULL),
  ('r14', 'cb_baking', 'Pie', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1714602614,
    1714602614, NULL),
  ('r15', 'cb_baking', 'Tart', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1714602615,
    1714602615, NULL),
  ('r_gone1', 'cb_gone', 'Gone pie', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0,
    1714602616, 1714602616, NULL);

-- Written out of order: the export sorts each recipe's rows by their sort order.
INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES
  ('r01_ing_2', 'r01', 2, '2', 'cups', 'stock', 'hot'),
  ('r01_ing_0', 'r01', 0, NULL, NULL, 'For the base', '__header__'),
  ('r01_ing_1', 'r01', 1, '1', NULL, 'onion', NULL),
  ('r01_ing_3', 'r01', 3, NULL, 'pinch', 'salt', NULL),
  ('r07_ing_0', 'r07', 0, '1', 'l', 'broth', NULL),
  ('r_trash_ing_0', 'r_trash', 0, '1', NULL, 'beef', NULL),
  ('r_gone1_ing_0', 'r_gone1', 0, '1', NULL, 'apple', NULL);
INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, image_path, notes) VALUES
  ('r01_step_1', 'r01', 1, 'Simmer', 30, '@DOCS/images/steps/simmer.gif', 'Lid on'),
  ('r01_step_0', 'r01', 0, 'Base', NULL, NULL, '__header__'),
  ('r01_step_2', 'r01', 2, 'Season', NULL, NULL, NULL),
  ('r04_step_a', 'r04', 1, 'First twin', NULL, '@DOCS/images/steps/first.webp', NULL),
  ('r04_step_b', 'r04', 1, 'Second twin', NULL, '@DOCS/images/steps/second.jpg', NULL);
INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) VALUES
  ('r01', 'r01_ing_2', 'r07', 1.0, 0, 1714602600),
  ('r01', 'r01_ing_1', 'r12', 0.5, 1, 1714602600),
  ('r01', 'r01_ing_3', 'r_trash', 1.0, 2, 1714602600),
  ('r09', 'r09_ing_0', 'r_gone1', 2.0, 0, 1714602600);
INSERT INTO tags (id, name, color, icon, sort_order, is_built_in, created_at, deleted_at) VALUES
  ('fixture_tag_live', 'Quick', '#FF8800', 'bolt', 1, 0, 1714000000, NULL),
  ('fixture_tag_gone', 'Old', NULL, NULL, 2, 0, 1714000000, 1714500000);
INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r01', 'fixture_tag_live'), ('r01', 'fixture_tag_gone'), ('r09', 'fixture_tag_live');
INSERT INTO custom_categories (id, cookbook_id, name, emoji, sort_order, created_at, deleted_at) VALUES
  ('cc_1', 'starter', 'Soups', '🍲', 0, 1714000000, NULL),
  ('cc_2', 'starter', 'Old', '🗑', 1, 1714000000, 1714500000);
INSERT INTO custom_courses (id, cookbook_id, name, emoji, sort_order, created_at) VALUES
  ('co_1', 'cb_weeknights', 'Late supper', '🌙', 0, 1714000000);
INSERT INTO shopping_lists (id, name, color, is_default, created_at, updated_at, deleted_at) VALUES
  ('list_party', 'Party', 'FF00AA00', 0, 1714000000, 1714000000, NULL),
  ('list_old', 'Old list', NULL, 0, 1714000000, 1714000000, 1714500000);
INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, shopping_category_id, is_checked, is_favorite,
    use_count, note, sort_order, recipe_id, created_at, updated_at, deleted_at) VALUES
  ('item_2', 'list_party', 'Crisps', '2', 'bags', 'snacks', 1, 0, 3, NULL, 2, NULL, 1714000000, 1714000000, NULL),
  ('item_1', 'list_party', 'Lemons', NULL, NULL, NULL, 0, 1, 0, 'unwaxed', 1, 'r01', 1714000000, 1714000000, NULL),
  ('item_gone', 'list_party', 'Gone', NULL, NULL, NULL, 0, 0, 0, NULL, 0, NULL, 1714000000, 1714000000, 1714500000),
  ('item_3', 'list_old', 'Old thing', NULL, NULL, NULL, 0, 0, 0, NULL, 0, NULL, 1714000000, 1714000000, NULL);
INSERT INTO meal_plans (id, date, time, name, meal_type, custom_meal, recipe_id, notes, card_color, alert_enabled,
    alert_sent, created_at, updated_at, deleted_at) VALUES
  ('meal_1', 1714521600, 1714590000, NULL, 'Dinner', NULL, 'r01', 'Guests', 'rot:120', 1, 1, 1714000000,
    1714000000, NULL),
  ('meal_2', 1714608000, NULL, 'Leftovers', 'Lunch', 'Anything', 'r_trash', NULL, NULL, 0, 0, 1714000000,
    1714000000, NULL),
  ('meal_gone', 1714608000, NULL, NULL, 'Lunch', NULL, NULL, NULL, NULL, 0, 0, 1714000000, 1714000000, 1714500000);
