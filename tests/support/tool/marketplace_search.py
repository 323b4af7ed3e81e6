# Desktop search and best-seller category pages ("/w/wholesale-*.html") of the fixture marketplace.
import html
import json

import marketplace_parts as parts

SEARCH_CSS = """
.search-root{max-width:1200px;margin:16px auto}
.refine-bar{display:flex;gap:12px;align-items:center;background:#fff;border-radius:8px;padding:12px 16px;margin-bottom:12px}
.refine-bar .result-count{font-weight:700}
.refine-bar label{display:flex;align-items:center;gap:4px;font-size:13px}
.sort-tabs{display:flex;gap:8px}
.sort-tabs a{padding:4px 12px;border-radius:14px;background:#f2f2f2}
.sort-tabs a.active{background:#191919;color:#fff}
""".strip()


def search_item(p, pos, number_ids=False, drop=(), images_not_array=False):
    """One element of the item list, shaped like the marketplace's own result data."""
    s = p.store
    item = {}
    if "productId" not in drop:
        item["productId"] = int(p.id) if number_ids else p.id
    item["lunchTime"] = "2023-11-%02d 00:00:00" % (1 + pos % 28)
    item["productType"] = "natural"
    item["image"] = {"imgUrl": p.image_url(0, ""), "imgWidth": 350, "imgHeight": 350, "imgType": "0"}
    if "images" not in drop:
        imgs = [{"imgUrl": p.image_url(i, ""), "imgWidth": 350, "imgHeight": 350, "imgType": "0"}
                for i in range(len(p.images))]
        item["images"] = imgs[0] if images_not_array else imgs
    if "store" not in drop:
        item["store"] = {"storeId": int(s.id), "storeName": s.name, "storeUrl": "//www.aliexpress.com/store/%s" % s.id,
                         "aliMemberId": int(s.seller)}
    item["title"] = {"displayTitle": html.unescape(p.title), "seoTitle": html.unescape(p.title)}
    trade = int(p.trade_count) if number_ids else p.trade_count
    item["trace"] = {"pdpParams": {"pdp_npi": "4@dis!USD!%s" % (p.price or ""), "channel": "direct"},
                     "exposure": {"selling_point": ",".join(p.selling), "displayCategoryId": "0"},
                     "p4pExposure": {},
                     "detailPage": {"algo_pvid": "3b3c1a9e-5d2f-4c8e-9a7b-1f0e2d3c4b5a", "algo_exp_id": "3b3c1a9e-%d" % pos},
                     "utLogMap": {"real_trade_count": trade, "formatted_price": p.price or "",
                                  "x_object_type": "productV3", "if_store_enter": "0"}}
    prices = {"skuId": str(12000036000000000 + pos), "pricesStyle": "default", "builderType": "skuCoupon",
              "currencySymbol": "US $", "prefix": "Sale price:"}
    sale_text = "US $%.2f" % p.min_price
    prices["salePrice"] = {"discount": round((1 - p.min_price / p.orig_min) * 100) if p.orig_min else 0,
                           "minPrice": p.min_price, "priceType": "sale_price", "currencyCode": "USD",
                           "formattedPrice": sale_text}
    if p.orig_min:
        prices["originalPrice"] = {"priceType": "original_price", "currencyCode": "USD", "minPrice": p.orig_min,
                                   "formattedPrice": "US $%.2f" % p.orig_min}
    item["prices"] = prices
    if "sellingPoints" not in drop:
        item["sellingPoints"] = [{"sellingPointTagId": "m0000%d" % (i + 4), "source": src, "resourceCode": "searchItemCard"}
                                 for i, src in enumerate(p.selling)]
    item["evaluation"] = {"starRating": float(p.rating)}
    item["trade"] = {"tradeDesc": "%s sold" % p.sold}
    item["config"] = {"action": {"algo_pvid": "3b3c1a9e", "index": pos}}
    return item


def _card(p):
    orig = '<div class="multi--price-original--1zEQqOK">US $%.2f</div>' % p.orig_min if p.orig_min else ""
    return ('<div class="list--gallery--C2f2tvm search-item-card-wrapper-gallery">'
            '<a class="search-card-item card" href="//www.aliexpress.com/item/%s.html?algo_pvid=3b3c1a9e&amp;pdp_npi=4%%40dis" target="_blank">'
            '<div class="images--imageWindow--1Z-J9gn"><img class="images--item--3XZa6xf" src="%s_350x350xz.jpg_.avif" alt=""></div>'
            '<div class="multi--content--11nFIBL"><div class="multi--title--G7dOCj3" title="%s"><h3 class="multi--titleText--nXeOvyr card-title">%s</h3></div>'
            '<div class="multi--trade--Ktbl2jB card-sold">%s sold</div>'
            '<div class="multi--price--1okBCly card-price"><div class="multi--price-sale--U-S0jtj">US $%.2f</div>%s</div>'
            '<span class="multi--store--Qr4bUv1">%s</span></div></a></div>'
            % (p.id, p.image_url(0, ""), p.title, p.title, p.sold, p.min_price, orig, p.store.name))


def init_data(items, page, total, number_ids=False, odd=None):
    """The page's result data object. `total` None leaves out pageInfo.totalResults."""
    page_info = {"page": page, "pageSize": 60}
    if total is not None:
        page_info["totalResults"] = total
    content = odd if odd is not None else [search_item(p, (page - 1) * 60 + i, number_ids) for i, p in enumerate(items)]
    fields = {"pageInfo": page_info,
              "mods": {"itemList": {"content": content}, "refineFilters": {"content": []}},
              "pageConfig": {"pageType": "search", "sessionId": "a1b2c3d4e5f6"}}
    return {"_init_data_": {"data": {"success": True, "data": {"root": {"fields": fields}, "pcTopBar": {}}},
                            "hierarchy": {"root": "root"}}, "_is_ssr_": True}


def search_page(title, phrase, items, page, total=1234, heading=None, data=None, extra_body="", flag="US",
                canonical="https://www.aliexpress.com/w/wholesale-phone-case.html"):
    """A search or category result page. `data` overrides the result data (None: built from
    items; False: no result data object on the page)."""
    if data is None:
        data = init_data(items, page, total)
    script = ""
    if data is not False:
        script = "<script>\nwindow._dida_config_=%s;\n</script>" % json.dumps(data, separators=(",", ":"), ensure_ascii=False)
    count = heading if heading is not None else ('<span class="result-count">{:,} results</span> for &quot;%s&quot;'.format(total or 0) % phrase)
    cards = "\n".join(_card(p) for p in items)
    pager = ['<div class="pager comet-pagination">']
    for n in range(1, 6):
        if n == page:
            pager.append('<span class="current">%d</span>' % n)
        else:
            pager.append('<a href="?page=%d">%d</a>' % (n, n))
    pager.append('</div>')
    body = "\n".join([
        parts.header(phrase, flag=flag),
        '<div id="root" class="search-root root--container--2gVZ5S0">',
        '<div class="refine-bar">%s<div class="sort-tabs"><a href="#">Best Match</a><a class="active" href="#">Orders</a>'
        '<a href="#">Price</a></div><label><input type="checkbox"> Free shipping</label>'
        '<label><input type="checkbox"> Choice</label></div>' % count,
        '<div id="card-list" class="card-grid">',
        cards,
        '</div>',
        "".join(pager),
        extra_body,
        '</div>',
        parts.FOOTER,
        script,
        parts.TAIL_SCRIPT])
    head = ('<meta name="keywords" content="%s, cheap %s, buy %s">\n'
            '<meta name="description" content="Discover %s with free shipping and great deals on AliExpress.">\n'
            '<link rel="canonical" href="%s">\n<style>%s</style>' % (phrase, phrase, phrase, phrase, canonical, SEARCH_CSS))
    return parts.page(title, body, head, "search")
