#!/usr/bin/python3
"""Times python3-recipe-scrapers (Debian) over the same fixture pages as BM_ExtractFixturePages.

Prints one line: pages, seconds per round, pages per second and MB/s. Pages are read and
decoded before the clock starts, as in the C++ benchmark.
"""
import glob
import json
import os
import sys
import time

from recipe_scrapers import scrape_html

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "shared", "fixtures", "web-pages")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3

pages = []
total_bytes = 0
for path in sorted(glob.glob(os.path.join(root, "*", "*.testhtml"))):
    with open(path, "rb") as f:
        raw = f.read()
    total_bytes += len(raw)
    with open(path[: -len(".testhtml")] + ".json", encoding="utf-8") as f:
        url = json.load(f).get("canonical_url") or ("https://" + os.path.basename(os.path.dirname(path)))
    pages.append((raw.decode("utf-8", errors="replace"), url))


def extract(html, url):
    scraper = scrape_html(html, org_url=url)
    for field in ("title", "ingredients", "instructions_list", "image"):
        try:
            getattr(scraper, field)()
        except Exception:
            pass


best = None
for _ in range(rounds):
    start = time.perf_counter()
    for html, url in pages:
        try:
            extract(html, url)
        except Exception:
            pass
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)

print(f"recipe-scrapers: {len(pages)} pages, {best:.3f} s per round, "
      f"{len(pages) / best:.1f} pages/s, {total_bytes / best / 1e6:.2f} MB/s")
