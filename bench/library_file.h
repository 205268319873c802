#pragma once

#include <QString>

namespace quillmere::bench {

// What a benchmark library holds. The plain shape (the DAO benches): every recipe in "starter"
// with spread titles, 12 ingredients, 8 steps and 2 tags. The rich shape (the list benches)
// adds two more cookbooks of a hundredth of the count each, accented titles, descriptions,
// favourites, ratings, last-viewed times, creation times, and pictures: `pictures` distinct JPEGs
// in picturesFolder(), spread over the recipes.
struct LibraryShape {
    int recipes = 1000;
    int ingredients = 12;
    int steps = 8;
    bool rich = false;
    int pictures = 0;
    // Shopping lists: "list_default" and lists-1 more; the items spread over them, the default
    // list holding `currentListItems` of them, each with a note of two recipe sources.
    int shoppingLists = 0;
    int shoppingItems = 0;
    int currentListItems = 0;
    // The backup's shape: `pictures` distinct JPEGs of about `pictureKb` each under the images
    // folder beside the library file, one on each of the first `pictures` recipes.
    bool picturesUnderImages = false;
    int pictureKb = 0;
};

// The library file of one shape, made once per run: created by AppDatabase (so it carries the
// indexes every library gets on opening), then filled in plain SQL.
QString libraryFile(const LibraryShape& shape);
// Where the rich shape's pictures are.
QString picturesFolder();
// The images folder beside the library files, where the backup shape's pictures are.
QString imagesFolder();

} // namespace quillmere::bench
