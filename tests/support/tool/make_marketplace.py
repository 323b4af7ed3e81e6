#!/usr/bin/env python3
"""Writes the fixture marketplace (tests/fixtures/marketplace) from the catalogue in
marketplace_catalog.py. The output is committed; run this again after changing a builder and
review the diff. Usage: make_marketplace.py [category-ids.tsv]"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import marketplace_catalog as cat  # noqa: E402
import marketplace_other as other  # noqa: E402
import marketplace_product as prod  # noqa: E402
import marketplace_search as search  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "fixtures", "marketplace"))
TSV = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", "shared", "data", "category-ids.tsv"))

# Markers that only the pages made to show them may hold (lower case, as the readers search).
WALL_AND_CAPTCHA = ["j_middleware_frame_widget", "baxia-dialog auto", "/punish?", "expressbuyerlogin",
                    "please slide to verify", "please input captcha", "checklogin",
                    "sorry, we can't find that page", "not-found--desc--"]
PRODUCT_MARKERS = ['data-pl="product-title"', "productid=", "sellerid=", '"@type":"videoobject"', ">place of origin<",
                   "price--currentpricetext", "price--originaltext", "reviewer--sold--", "dynamic-shipping-titlelayout",
                   "quantity--info--", ">brand name<", '"store-name"', " store<", "storenum=", "/store/",
                   ">related search<", ">ranking keywords<", "store-info--desc--", "country-flag-", '"imagepathlist":',
                   "sku--wrap--", "sku-item--property--", "data-sku-col=", 'name="keywords"']

written = []

IMG_HOST = r"(?:https?:)?//ae-pic-a1\.aliexpress-media\.com/kf/"


def local_resources(page):
    """What a browser would fetch by itself comes from the fixture server (tests reach no outside
    host); the marketplace's addresses stay in links, data attributes, meta and page data."""
    page = re.sub(r'src="(%s)([^"]*)"' % IMG_HOST, lambda m: 'src="/kf/%s" data-src="%s%s"'
                  % (m.group(2), "//ae-pic-a1.aliexpress-media.com/kf/", m.group(2)), page)
    page = re.sub(r'poster="%s([^"]*)"' % IMG_HOST, r'poster="/kf/\1"', page)
    page = re.sub(r'(<video [^>]*) src="(https://video[^"]*)"', r'\1 data-video-src="\2"', page)
    page = re.sub(r'(<link rel="stylesheet" href=|<script src=)"//assets\.alicdn\.com(/[^"]*)"', r'\1"\2"', page)
    page = re.sub(r'<link rel="dns-prefetch"[^>]*>\n', "", page)
    for bad in (r'(?<![-\w])(?:src|poster)="(?:https?:)?//', r'<link rel="stylesheet" href="(?:https?:)?//', r'<script src="(?:https?:)?//',
                r'rel="dns-prefetch"', r'rel="preconnect"'):
        assert not re.search(bad, page), bad
    return page


def write(rel, text):
    if rel.endswith(".html"):
        text = local_resources(text)
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = text.encode("utf-8") if isinstance(text, str) else text
    with open(path, "wb") as f:
        f.write(data)
    written.append(rel)


def after(page, marker, n=40):
    low = page.lower()
    i = low.find(marker.lower())
    assert i >= 0, "missing marker %r" % marker
    return page[i + len(marker): i + len(marker) + n]


def check_clean(rel, page, allowed=()):
    low = page.lower()
    for m in WALL_AND_CAPTCHA:
        if m not in allowed:
            assert m not in low, "%s holds %r" % (rel, m)
    # The page style never names a flag class before the flag element.
    style = low[low.find("<style>"): low.find("</style>")]
    assert "country-flag-" not in style, rel


def check_product(rel, page, p, with_store=True, store_href=None):
    check_clean(rel, page)
    low = page.lower()
    assert after(page, "productid=", 17) == p.id + "&", rel
    assert after(page, "sellerid=", 11).startswith(p.store.seller + "&"), rel
    assert low.count('data-pl="product-title"') <= 1, rel
    assert "storenum=" not in low, rel
    first_flag = low.find("country-flag-")
    assert first_flag > 0 and page[first_flag:].startswith("country-flag-y2023 " + p.flag + '"'), rel
    if with_store:
        href = store_href or "https://www.aliexpress.com/store/%s?" % p.store.id
        assert page[low.find("/store/") - len("https://www.aliexpress.com"):].startswith(href), rel
        assert low.find('"store-name"') < low.find("/store/") + 200, rel
    else:
        for m in ('"store-name"', " store<", "/store/", "store-info--desc--"):
            assert m not in low, (rel, m)
    assert ('"@type":"videoobject"' in low) == bool(p.video), rel
    if p.props:
        assert low.count("sku--wrap--") == 1 and low.count("sku-item--property--") == len(p.props), rel
        assert low.count("data-sku-col=") == sum(len(v) for _, _, v in p.props), rel
    else:
        assert "sku--wrap--" not in low and "data-sku-col=" not in low, rel
    assert ("price--currentpricetext" in low) == bool(p.price), rel
    assert ("price--originaltext" in low) == bool(p.orig), rel
    assert (">related search<" in low) == bool(p.related), rel
    assert (">ranking keywords<" in low) == bool(p.ranking), rel
    assert after(page, '"imagePathList":[', 200).startswith('"' + p.image_url(0) + '"'), rel


def main():
    tsv = sys.argv[1] if len(sys.argv) > 1 else TSV
    groups = cat.build()
    phones, blouses = groups["phones"], groups["blouses"]
    whoodies, mhoodies, unisex = groups["whoodies"], groups["mhoodies"], groups["unisex"]
    by_id = {p.id: p for p in cat.SPECIAL}
    main_p, no_rev, missing, rng_p, odd_meta, not_ready = cat.SPECIAL
    index = {"products": {}, "reviews": {}, "categoryPages": {}}

    # ---- product pages
    special_files = {
        cat.MAIN_ID: ("item/full-variations-video.html", {}),
        cat.NO_REVIEWS_ID: ("item/no-reviews-free-shipping.html", {}),
        cat.MISSING_ID: ("item/missing-price-and-store.html", {"with_store": False}),
        cat.RANGE_ID: ("item/price-range-10000-sold.html", {}),
        cat.ODD_META_ID: ("item/keywords-one-separator-store-abc-def.html",
                          {"store_href": "https://www.aliexpress.com/store/abc/def"}),
        cat.NOT_READY_ID: ("item/not-ready-title-by-script.html", {"not_ready": True}),
    }
    for pid, (rel, opts) in special_files.items():
        p = by_id[pid]
        page = prod.product_page(p, **opts)
        if not opts.get("not_ready"):
            check_product(rel, page, p, opts.get("with_store", True), opts.get("store_href"))
        else:
            assert 'data-pl="product-title"' not in page.lower()
        write(rel, page)
        index["products"][pid] = rel
    large = prod.product_page(main_p, padding=6000, desc_repeat=40)
    check_product("item/large-1mb.html", large, main_p)
    assert 900_000 < len(large.encode("utf-8")) < 1_300_000, len(large)
    write("item/large-1mb.html", large)
    write("item/not-found-sorry.html", prod.not_found_sorry())
    write("item/not-found-desc.html", prod.not_found_desc(cat.REMOVED_ID))
    index["products"][cat.REMOVED_ID] = "item/not-found-desc.html"
    nm = prod.no_markers()
    for m in PRODUCT_MARKERS:
        assert m not in nm.lower(), m
    check_clean("item/no-markers.html", nm)
    write("item/no-markers.html", nm)
    index["products"][cat.NO_MARKERS_ID] = "item/no-markers.html"

    demo = phones + blouses + whoodies + mhoodies + [unisex]
    for p in demo:
        rel = "item/catalog/%s.html" % p.id
        page = prod.product_page(p)
        check_product(rel, page, p)
        write(rel, page)
        index["products"][p.id] = rel

    # ---- the product tools' pages
    for p, rel in ((cat.TOOLS[0], "item/tools-pictures-video.html"), (cat.TOOLS[1], "item/tools-broken-pictures.html")):
        page = prod.product_page(p)
        check_product(rel, page, p)
        write(rel, page)
        index["products"][p.id] = rel

    # ---- review answers
    for p in list(cat.SPECIAL) + demo:
        rel = "reviews/catalog/%s.json" % p.id
        write(rel, other.review_answer(p))
        index["reviews"][p.id] = {"file": rel}
    write("reviews/string-values.json", other.review_answer(main_p, strings=True))
    write("reviews/data-empty.json", '{"data":{}}')
    write("reviews/array.json", "[]")
    write("reviews/not-json.txt", "<html><body><h1>System busy</h1><p>Please try again later.</p></body></html>\n")
    write("reviews/unknown-product.json", other.UNKNOWN_PRODUCT_ANSWER)
    write("reviews/server-error.html", "<html><head><title>500 Internal Server Error</title></head>"
                                       "<body><h1>500 Internal Server Error</h1><hr><center>Tengine</center></body></html>\n")
    index["reviews"][cat.REVIEW_STRINGS_ID] = {"file": "reviews/string-values.json"}
    index["reviews"][cat.REVIEW_DATA_EMPTY_ID] = {"file": "reviews/data-empty.json"}
    index["reviews"][cat.REVIEW_ARRAY_ID] = {"file": "reviews/array.json"}
    index["reviews"][cat.REVIEW_NOT_JSON_ID] = {"file": "reviews/not-json.txt", "type": "text/html; charset=utf-8"}
    index["reviews"][cat.REVIEW_HTTP500_ID] = {"file": "reviews/server-error.html", "status": 500,
                                               "type": "text/html; charset=utf-8"}
    index["reviewUnknown"] = "reviews/unknown-product.json"
    index["reviewPages"] = {cat.REVIEW_PAGED_ID: []}
    for n in range(1, len(other.ANALYZER_PAGES) + 1):
        rel = "reviews/analyzer/page-%d.json" % n
        write(rel, other.analyzer_page(n))
        index["reviewPages"][cat.REVIEW_PAGED_ID].append(rel)
    write("reviews/no-data.json", '{"code":200,"success":true,"msg":"no data"}')
    index["reviews"][cat.REVIEW_NO_DATA_ID] = {"file": "reviews/no-data.json"}

    # ---- desktop search pages for one phrase: 10, 12 and 6 items; page 2 repeats two ids of page 1
    p1 = [main_p, no_rev, rng_p] + phones[0:7]
    p2 = phones[7:14] + [missing, odd_meta, phones[3], rng_p] + [phones[14]]
    p3 = [not_ready] + phones[15:20]
    assert len(p1) == 10 and len(p2) == 12 and len(p3) == 6
    assert len({p.id for p in p1} & {p.id for p in p2}) == 2
    phrase = "phone case"
    title = "Phone Case - Buy Phone Case with free shipping | AliExpress"
    pages = []
    for n, items in enumerate([p1, p2, p3], start=1):
        rel = "search/phone-case-p%d.html" % n
        page = search.search_page(title, phrase, items, n, total=1234)
        check_clean(rel, page)
        write(rel, page)
        pages.append(rel)
    index["searchPages"] = pages
    write("search/no-results.html", search.search_page(title, phrase, [], 1, total=0,
                                                       heading='<span class="result-count">0 results</span>'))
    index["searchEndPage"] = "search/no-results.html"
    no_total = search.init_data(phones[0:4], 1, None)
    write("search/no-total-results.html", search.search_page(title, phrase, phones[0:4], 1, data=no_total))
    odd = [search.search_item(phones[0], 0),
           search.search_item(phones[1], 1, drop=("productId",)),
           search.search_item(phones[2], 2, drop=("images",)),
           search.search_item(phones[3], 3, drop=("sellingPoints",)),
           search.search_item(phones[4], 4, images_not_array=True),
           search.search_item(phones[5], 5, drop=("store",)),
           search.search_item(phones[6], 6)]
    odd_data = search.init_data([], 1, 1234, odd=odd)
    write("search/odd-items.html", search.search_page(title, phrase, phones[0:7], 1, data=odd_data))
    write("search/ids-as-numbers.html", search.search_page(
        title, phrase, p1, 1, data=search.init_data(p1, 1, 1234, number_ids=True)))
    write("search/no-dida-config.html", search.search_page(
        title, phrase, phones[0:4], 1, data=False,
        extra_body='<script>window.__INITIAL_STATE__={"search":{"status":"degraded"}};</script>'))
    no_root = {"_init_data_": {"data": {"success": True, "data": {"pcTopBar": {}, "pcFooter": {}}},
                               "hierarchy": {}}, "_is_ssr_": True}
    write("search/no-root.html", search.search_page(title, phrase, [], 1, data=no_root))
    write("search/never-loads.html", search.search_page(
        title, phrase, p1, 1, extra_body='<div class="banner"><img src="/hang/banner-1200x200.jpg" alt="" width="1200" height="200"></div>'))

    # ---- best-seller category pages (sorted by orders), including one product in both hoodie lists
    def cat_pages(name, cid, slugname, lists):
        rels = []
        for n, items in enumerate(lists, start=1):
            rel = "search/%s-p%d.html" % (slugname, n)
            page = search.search_page("%s - Buy %s with free shipping | AliExpress" % (name, name), "", items, n,
                                      total=5000 + len(items),
                                      canonical="https://www.aliexpress.com/w/wholesale-%s.html" % slugname)
            check_clean(rel, page)
            write(rel, page)
            rels.append(rel)
        index["categoryPages"][cid] = rels

    cat_pages("Blouses &amp; Shirts", "200001648", "blouses-shirts", [blouses[0:6], blouses[6:11] + [blouses[2]]])
    cat_pages("Hoodies &amp; Sweatshirts", "100003141", "women-hoodies", [whoodies + [unisex]])
    cat_pages("Hoodies &amp; Sweatshirts", "100003084", "men-hoodies", [mhoodies + [unisex]])
    index["categoryPages"][""] = index["categoryPages"]["200001648"]

    # ---- web search engine result pages
    def res(p, href, cite=None, title=None):
        cite = cite or "https://www.aliexpress.com › item"
        return other.bing_result(href, title or "%s - AliExpress" % p.title, cite,
                                 "Smarter Shopping, Better Living! Aliexpress.com. %s. Free shipping on orders over US $10." % p.title)

    q = "site:aliexpress.com/item/ phone case"
    r1 = [res(main_p, "https://www.aliexpress.com/item/%s.html?spm=a2g0o.productlist.main.1.5f3c2d8b&amp;algo_pvid=3b3c1a9e" % main_p.id,
              cite="https://www.aliexpress.com › item › 1005...", title="Phone <strong>Case</strong> for iPhone 15 - AliExpress"),
          res(no_rev, "https://es.aliexpress.com/item/%s.html" % no_rev.id, cite="https://es.aliexpress.com › item"),
          res(missing, "https://www.aliexpress.com/i/%s.html" % missing.id, cite="https://www.aliexpress.com › i"),
          other.bing_result("https://www.aliexpress.com/store/all-wholesale-products/%s.html" % main_p.store.id,
                            "Acme Store - Amazing products with exclusive discounts on AliExpress",
                            "https://www.aliexpress.com › store",
                            "Discover the wide range of phone cases from Acme Store."),
          other.bing_result("https://www.aliexpress.com/item/Phone-Case-für-iPhone-15/%s.html" % odd_meta.id,
                            "Phone Case für iPhone 15 - AliExpress", "https://www.aliexpress.com › item › Phone-Case-für-iPhone-15",
                            "Kickstand armor case with a built-in stand."),
          res(main_p, "https://www.aliexpress.com/item/%s.html?gatewayAdapt=glo2usa&amp;_randl_shipto=US" % main_p.id),
          res(phones[0], "https://m.aliexpress.com/item/%s.html" % phones[0].id)]
    r1 += [res(p, "https://www.aliexpress.com/item/%s.html?pdp_npi=4%%40dis%%21USD" % p.id) for p in phones[1:6]]
    r1.append(res(rng_p, "https://www.aliexpress.com/item/%s.html" % rng_p.id))
    r2 = [res(p, "https://www.aliexpress.com/item/%s.html" % p.id) for p in phones[6:11]]
    r2 += [res(phones[1], "https://www.aliexpress.com/item/%s.html?pdp_npi=4%%40dis%%21USD" % phones[1].id),
           res(not_ready, "https://www.aliexpress.com/item/%s.html" % not_ready.id),
           res(odd_meta, "https://www.aliexpress.com/item/%s.html" % odd_meta.id)]
    for rel, results in (("websearch/results-p1.html", r1), ("websearch/results-p2.html", r2)):
        page = other.bing_page(q, "\n".join(results))
        assert "there are no results for" not in page.lower()
        write(rel, page)
    write("websearch/no-results.html", other.bing_page("site:aliexpress.com/item/ xyzzy phone", "", no_results=True))
    index["webSearchPages"] = ["websearch/results-p1.html", "websearch/results-p2.html"]
    index["webSearchEndPage"] = "websearch/no-results.html"

    # ---- all categories, captcha, punish, login, home
    cats = other.categories_page(tsv)
    write("categories/all-wholesale-products.html", cats)
    for kind in ("frame", "dialog", "frame-hidden", "frame-style-first", "dialog-hidden"):
        write("captcha/overlay-%s.html" % kind, other.captcha_overlay_page(kind))
    write("captcha/punish.html", other.punish_page(True))
    write("captcha/punish-no-overlay.html", other.punish_page(False))
    assert "j_middleware_frame_widget" not in other.punish_page(False).lower()
    write("login/login-page.html", other.login_page())
    write("login/mobile-login.html", other.login_page(mobile=True))
    for kind in ("buyer-login", "slide", "input-captcha", "check-login"):
        write("login/wall-%s.html" % kind, other.wall_page(kind))
    home = other.home_page(p1[:5] + blouses[:5])
    check_clean("home.html", home)
    write("home.html", home)

    index["ids"] = {"main": cat.MAIN_ID, "noReviews": cat.NO_REVIEWS_ID, "missingPriceStore": cat.MISSING_ID,
                    "priceRange": cat.RANGE_ID, "oddMeta": cat.ODD_META_ID, "notReady": cat.NOT_READY_ID,
                    "noMarkers": cat.NO_MARKERS_ID, "removed": cat.REMOVED_ID,
                    "tools": cat.TOOLS_ID, "toolsBroken": cat.TOOLS_BROKEN_ID}
    # The one picture behind every image address of the pages (/kf/...).
    write("kf-placeholder.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="350" height="350" viewBox="0 0 350 350">'
                                '<rect width="350" height="350" fill="#f2f2f2"/><circle cx="175" cy="150" r="60" fill="#e0e0e0"/>'
                                '<rect x="95" y="240" width="160" height="18" rx="9" fill="#e0e0e0"/></svg>\n')
    write("index.json", json.dumps(index, indent=1, sort_keys=True) + "\n")
    print("wrote %d files into %s" % (len(written), OUT))


if __name__ == "__main__":
    main()
