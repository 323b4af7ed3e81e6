# Desktop product pages ("/item/<id>.html") of the fixture marketplace.
import html
import json

import marketplace_parts as parts

SPEC_EXTRA = {
    "phone": [("Material", "TPU"), ("Compatible Brand", "Apple iPhones"), ("Type", "Fitted Case"),
              ("Features", "Shockproof"), ("Size", "6.1 inch"), ("Design", "Plain")],
    "wear": [("Material", "Polyester"), ("Sleeve Length(cm)", "Full"), ("Style", "Casual"),
             ("Season", "Spring/Autumn"), ("Fabric Type", "Broadcloth"), ("Pattern Type", "Solid")],
}

DESC_TEXT = {
    "phone": ["Precise cutouts give full access to every button, port and the camera.",
              "Raised edges around the screen and the lenses keep them off flat surfaces.",
              "Soft inner lining absorbs shocks; the slim body still fits in a pocket.",
              "Package includes: 1 x phone case (phone not included)."],
    "wear": ["Soft, breathable fabric for everyday wear in spring and autumn.",
             "Please check the size chart before ordering; measurements are taken by hand.",
             "Machine wash cold, do not bleach, hang to dry.",
             "Package includes: 1 piece (other accessories in the photos are not included)."],
}

REVIEW_LINES = [
    ("J***n", "US", "Fits perfectly and the colour is exactly as shown. Fast delivery.", "12 Jan 2024"),
    ("A***a", "FR", "Good quality for the price, thin but protective.", "09 Jan 2024"),
    ("M***s", "ES", "Arrived in 9 days, well packed. Recommend this seller.", "05 Jan 2024"),
]


def kind_of(p):
    return "phone" if "Phone" in p.keywords[0] else "wear"


def _price_block(p):
    if not p.price:
        return ('<div class="price--wrap--tA4MDk4 product-price" data-pl="product-price">'
                '<div class="price--notice--">Select options to see the price</div></div>')
    orig = ""
    if p.orig:
        off = round((1 - p.min_price / p.orig_min) * 100) if p.orig_min else 0
        orig = ('<div class="price--original--wEueRiZ"><span class="price--originalText--gxVO5_d">%s</span>'
                '<span class="price--discount--Y9uG2LK">%d%% off</span></div>' % (p.orig, off))
    return ('<div class="price--wrap--tA4MDk4 product-price price--hasDiscount--LTvrFnq" data-pl="product-price">'
            '<div class="price--current--I3Zeidd product-price-current">'
            '<span class="price--currentPriceText--V8_y_b pdp-comp-price-current product-price-value">%s</span>'
            '</div>%s</div>' % (p.price, orig))


def _reviewer_block(p):
    sold = '<span class="reviewer--sold--ytPeoEy">%s sold</span>' % p.sold
    if p.reviews == 0:
        return ('<div class="reviewer--wrap--vGS7G6P" data-pl="product-reviewer">'
                '<span class="reviewer--rating--xrWWFzx">No reviews yet</span>'
                '<span class="reviewer--sliderItem--vb4wx6W"></span>%s</div>' % sold)
    return ('<div class="reviewer--wrap--vGS7G6P" data-pl="product-reviewer">'
            '<a class="reviewer--rating--xrWWFzx" href="#nav-review"><strong>%s</strong>'
            '<span class="comet-icon comet-icon-starreviewfilled">&#9733;&#9733;&#9733;&#9733;&#9733;</span></a>'
            '<span class="reviewer--sliderItem--vb4wx6W"></span>'
            '<a class="reviewer--reviews--cx7Zs_V" href="#nav-review">{:,} Reviews</a>'
            '<span class="reviewer--sliderItem--vb4wx6W"></span>%s</div>'.format(p.reviews) % (p.rating, sold))


def _sku_block(p):
    if not p.props:
        return ""
    out = ['<div class="sku--wrap--xgoW06M">']
    for pi, (title, kind, values) in enumerate(p.props):
        prop_id = 14 if kind == "image" else 5 + pi
        if kind == "image":
            head = ('<div class="sku-item--title--Z0HLO2j"><span>%s:&nbsp;<span>%s</span></span></div>'
                    % (title, values[0]))
        else:
            head = '<div class="sku-item--title--Z0HLO2j"><span>%s:</span></div>' % title
        out.append(' <div class="sku-item--property--HuasaIz">')
        out.append('  ' + head)
        out.append('  <div class="sku-item--skus--StEhULs">')
        for vi, v in enumerate(values):
            col = "%d-%d" % (prop_id, (175 - vi * 2) if kind == "image" else 100 + vi)
            sel = " sku-item--selected--BlJpLKE" if vi == 0 else ""
            if kind == "image":
                img = "//ae-pic-a1.aliexpress-media.com/kf/%s.jpg_220x220.jpg_.avif" % p.images[vi % len(p.images)]
                out.append('   <div data-sku-col="%s" class="sku-item--image--jMUnnGA%s"><img alt="%s" src="%s"></div>'
                           % (col, sel, v, img))
            else:
                out.append('   <div data-sku-col="%s" class="sku-item--text--hYfAukP%s" title="%s"><span>%s</span></div>'
                           % (col, sel, v, v))
        out.append('  </div>')
        out.append(' </div>')
    out.append('</div>')
    return "\n".join(out)


def _shipping_block(p):
    ship = "Free Shipping" if p.shipping == "Free" else "Shipping: %s" % p.shipping
    return ('<div class="shipping--wrap--Dhb61O7"><div class="dynamic-shipping">'
            '<div class="dynamic-shipping-line dynamic-shipping-titleLayout" style="font-size: 16px;">'
            '<span><span><strong>%s</strong></span></span></div>'
            '<div class="dynamic-shipping-line dynamic-shipping-contentLayout"><span><span>Delivery:&nbsp;</span>'
            '<span style="color: rgb(25, 25, 25);"><strong>%s</strong></span></span></div>'
            '<div class="dynamic-shipping-line dynamic-shipping-contentLayout"><span><span>Courier:&nbsp;</span>'
            '<span>AliExpress Standard Shipping</span></span></div></div></div>' % (ship, p.delivery))


def _quantity_block(p):
    return ('<div class="quantity--wrap--oeTr1AS"><div class="quantity--title--ko4bQv5">Quantity</div>'
            '<div class="quantity--picker--Zeoj7fG"><button class="comet-v2-btn btn-plain" aria-label="minus">-</button>'
            '<span class="quantity--count--">1</span><button class="comet-v2-btn btn-plain" aria-label="plus">+</button></div>'
            '<div class="quantity--info--jnoo_pD"><div><span>%s</span></div></div></div>' % p.stock)


def _store_block(p, store_href):
    s = p.store
    href = store_href or "https://www.aliexpress.com/store/%s?spm=a2g0o.detail.0.0" % s.id
    return ('<div class="store-detail--wrap--Hd5a2Bd" id="nav-store">'
            '<div class="store-detail--storeNameWrap--Bd3Ua4z"><a class="store-name" href="%s" target="_blank">%s</a>'
            '<span class="store-detail--badge--">Top Brand</span></div>'
            '<div class="store-info--desc--Ag5Ur"><strong>%s%%</strong> Positive Feedback <strong>%s</strong> Followers</div>'
            '<div class="store-detail--btns--"><a class="comet-v2-btn btn-plain" '
            'href="//msg.aliexpress.com/message/index.html?sellerId=%s&amp;productId=%s&amp;type=product">Message</a> '
            '<a class="comet-v2-btn btn-plain" href="https://www.aliexpress.com/store/%s?spm=a2g0o.detail.0.1">Visit</a></div>'
            '</div>' % (href, s.name, s.feedback, s.followers, s.seller, p.id, s.id))


def _tag_block(title, tags):
    if not tags:
        return ""
    items = "".join('<a href="https://www.aliexpress.com/w/wholesale-%s.html" target="_blank">'
                    '<span class="comet-v2-tag-wrapper">%s</span></a>'
                    % (t.replace("&amp;#39", "").replace(" ", "-"), t) for t in tags)
    return ('<div class="related--box--dRmqWfE"><div class="related--title--mTmK7a8">%s</div>'
            '<div class="related--wrap--aV3EMz9">%s</div></div>' % (title, items))


def _review_box(p):
    s = p.store
    all_link = ('<a class="comet-v2-btn btn-plain" href="//feedback.aliexpress.com/display/productEvaluation.htm?'
                'productId=%s&amp;ownerMemberId=%s&amp;sellerId=%s&amp;page=1">View all reviews</a>'
                % (p.id, s.seller, s.seller))
    if p.reviews == 0:
        rows = '<p class="review-row">This product has no reviews yet.</p>'
        head = '<h2 class="section-title">Customer Reviews (0)</h2>'
    else:
        head = '<h2 class="section-title">Customer Reviews ({:,})</h2>'.format(p.reviews)
        rows = "".join('<div class="review-row"><div>%s | %s</div><div class="review-stars">&#9733;&#9733;&#9733;&#9733;&#9733;</div>'
                       '<p>%s</p><div>%s</div></div>' % r for r in REVIEW_LINES)
        head += '<div class="review-summary"><span class="review-stars">%s</span> <span>All from verified purchases</span></div>' % p.rating
    return '<div id="nav-review" class="review-box">%s%s%s</div>' % (head, rows, all_link)


def _spec_block(p):
    lines = [("Brand Name", p.brand), ("Place of Origin", p.origin)] + SPEC_EXTRA[kind_of(p)]
    out = ['<div id="nav-specification" class="specification--wrap--lxVQ_tj"><h2 class="section-title">Specifications</h2>',
           '<ul class="specification--list--GZuXzRX">']
    for i in range(0, len(lines), 2):
        cells = "".join('<div class="specification--prop--Jh28bKu"><div class="specification--title--SfH3sA8"><span>%s</span></div>'
                        '<div class="specification--desc--Dxx6W0W" title="%s"><span>%s</span></div></div>' % (k, v, v)
                        for k, v in lines[i:i + 2])
        out.append(' <li class="specification--line--IXeRJI7">%s</li>' % cells)
    out.append('</ul></div>')
    return "\n".join(out)


def _desc_block(p, repeat=1):
    if p.desc_html:
        return ('<div id="nav-description" class="description--wrap--XB1sZ2d"><h2 class="section-title">Description</h2>'
                '<div id="product-description" class="desc-body">%s</div></div>' % p.desc_html)
    text = DESC_TEXT[kind_of(p)]
    body = []
    for r in range(repeat):
        for i, t in enumerate(text):
            body.append("<p>%s</p>" % t)
            body.append('<img src="https://ae-pic-a1.aliexpress-media.com/kf/%s.jpg" alt="" width="750" height="750">'
                        % p.images[(i + r) % len(p.images)])
    return ('<div id="nav-description" class="description--wrap--XB1sZ2d"><h2 class="section-title">Description</h2>'
            '<div id="product-description" class="desc-body">%s</div></div>' % "\n".join(body))


def run_params(p, with_store=True, padding=0):
    s = p.store
    props = []
    for pi, (title, kind, values) in enumerate(p.props):
        prop_id = 14 if kind == "image" else 5 + pi
        props.append({"order": pi + 1, "skuPropertyId": prop_id, "skuPropertyName": title,
                      "skuPropertyValues": [{"propertyValueDisplayName": v, "propertyValueId": 175 - vi * 2 if kind == "image" else 100 + vi,
                                             "propertyValueName": v, "skuPropertyTips": v} for vi, v in enumerate(values)]})
    data = {
        "actionModule": {"addToCartUrl": "//shoppingcart.aliexpress.com/addToShopcart4Js.htm", "itemStatus": 0,
                         "productId": int(p.id), "totalAvailQuantity": int(p.stock.split()[0])},
        "commonModule": {"activity": False, "currencyCode": "USD", "productId": int(p.id),
                         "sellerAdminSeq": int(s.seller), "tradeCurrencyCode": "USD", "reminds": []},
        "imageModule": {"imagePathList": [p.image_url(i) for i in range(len(p.images))],
                        "summImagePathList": [p.image_url(i) + "_80x80.jpg" for i in range(len(p.images))],
                        "videoUid": "1100123456789" if p.video else ""},
        "priceModule": {"formatedActivityPrice": p.price or "", "formatedPrice": p.orig or "",
                        "discount": round((1 - p.min_price / p.orig_min) * 100) if p.orig_min else 0},
        "skuModule": {"productSKUPropertyList": props, "hasSkuProperty": bool(props)},
        "titleModule": {"subject": html.unescape(p.title), "formatTradeCount": p.sold,
                        "feedbackRating": {"averageStar": p.rating, "totalValidNum": p.reviews}},
    }
    if with_store:
        data["storeModule"] = {"storeName": s.name, "storeNum": int(s.id), "storeURL": "//www.aliexpress.com/store/%s" % s.id,
                               "followingNumber": s.followers, "positiveRate": s.feedback + "%", "sellerAdminSeq": int(s.seller)}
    if padding:
        # The bulk of a real page: translation tables and the per-combination price list.
        data["i18nMap"] = {"PDP_%05d" % i: "Translated interface text number %d for the product page." % i
                           for i in range(padding)}
        data["skuModule"]["skuPriceList"] = [
            {"skuAttr": "14:%d#Colour %d;5:%d#Size %d" % (175 + i % 40, i % 40, 100 + i // 40, i // 40),
             "skuId": 12000036000000000 + i, "skuVal": {"availQuantity": 100 + i % 7, "skuAmount": {"currency": "USD", "formatedAmount": "US $%.2f" % (5 + i % 9), "value": 5 + i % 9}}}
            for i in range(padding // 2)]
    return json.dumps({"data": data, "csrfToken": "e3b0c44298fc1c149afbf4c8996fb924", "abVersion": "pdp_v3"},
                      separators=(",", ":"), ensure_ascii=False)


def product_page(p, not_ready=False, with_store=True, store_href=None, padding=0, desc_repeat=1):
    s = p.store
    head = ['<meta name="keywords" content="%s">' % "、".join(p.keywords),
            '<meta name="description" content="Smarter Shopping, Better Living! Aliexpress.com">',
            '<meta property="og:type" content="product">',
            '<meta property="og:url" content="https://www.aliexpress.com/item/%s.html">' % p.id,
            '<meta property="og:title" content="%s">' % p.title,
            '<meta property="og:image" content="%s">' % p.image_url(0),
            '<link rel="canonical" href="https://www.aliexpress.com/item/%s.html">' % p.id,
            '<link rel="alternate" hreflang="es" href="https://es.aliexpress.com/item/%s.html">' % p.id,
            '<link rel="alternate" hreflang="fr" href="https://fr.aliexpress.com/item/%s.html">' % p.id,
            '<link rel="stylesheet" href="//assets.alicdn.com/g/ae-dida/pdp-pc/0.0.62/index.css">']
    if p.video:
        head.append('<script type="application/ld+json">%s</script>' % json.dumps(
            {"@context": "https://schema.org", "@type": "VideoObject", "name": html.unescape(p.title),
             "description": "Product video", "thumbnailUrl": [p.image_url(0)],
             "uploadDate": "2024-01-05T08:00:00+08:00", "contentUrl": p.video}, separators=(",", ":")))
    crumbs_ld = [{"@type": "ListItem", "position": 1, "name": "Home", "item": "https://www.aliexpress.com/"}]
    for i, (cid, slug, name) in enumerate(p.crumbs):
        crumbs_ld.append({"@type": "ListItem", "position": i + 2, "name": html.unescape(name),
                          "item": "https://www.aliexpress.com/category/%s/%s.html" % (cid, slug)})
    head.append('<script type="application/ld+json">%s</script>' % json.dumps(
        {"@context": "https://schema.org", "@type": "BreadcrumbList", "itemListElement": crumbs_ld},
        separators=(",", ":")))

    crumbs = " &gt; ".join(['<a href="//www.aliexpress.com/">Home</a>'] +
                           ['<a href="//www.aliexpress.com/category/%s/%s.html">%s</a>' % c for c in p.crumbs])
    thumbs = "".join('<img src="//ae-pic-a1.aliexpress-media.com/kf/%s.jpg_80x80.jpg_.avif" alt="">' % k for k in p.images)
    video = ('<video class="gallery-video" controls preload="none" poster="%s" src="%s"></video>'
             % (p.image_url(0), p.video)) if p.video else ""
    if not_ready:
        title = '<div class="title--wrap--UUHae_g" id="title-slot"></div>'
    else:
        title = '<div class="title--wrap--UUHae_g"><h1 data-pl="product-title" data-tticheck="true">%s</h1></div>' % p.title
    report = ('<div class="pdp-share"><a class="comet-v2-btn btn-plain" href="//report.aliexpress.com/health/reportIndex.htm?'
              'productId=%s&amp;buyerId=0&amp;from=detail">Report item</a></div>' % p.id)
    body = [parts.header(flag=p.flag),
            '<div id="root" class="pdp-page" data-spm="detail">',
            '<div class="page-wrap">',
            '<div class="crumbs">%s</div>' % crumbs,
            '<div class="pdp-body-top gallery">',
            '<div class="image-view--wrap--ewraVkn" data-pl="product-image"><div class="gallery-thumbs">%s</div>'
            '<div class="gallery-main"><img class="magnifier--image--EYYoSlr" src="//ae-pic-a1.aliexpress-media.com/kf/%s.jpg_960x960.jpg_.avif" alt="%s"></div>%s</div>'
            % (thumbs, p.images[0], p.title, video),
            '<div class="info-col pdp-info">',
            _price_block(p),
            title,
            report,
            _reviewer_block(p),
            _sku_block(p),
            _shipping_block(p),
            _quantity_block(p),
            '<div class="action--wrap--"><button class="comet-v2-btn btn-buy">Buy now</button> '
            '<button class="comet-v2-btn btn-cart">Add to cart</button></div>',
            _store_block(p, store_href) if with_store else "",
            '</div>',
            '</div>',
            '<div class="tabs-bar"><a class="active" href="#nav-review">Customer Reviews</a>'
            '<a href="#nav-specification">Specifications</a><a href="#nav-description">Description</a>'
            '<a href="#nav-store">More to love</a></div>',
            _review_box(p),
            _spec_block(p),
            _desc_block(p, desc_repeat),
            _tag_block("Related Search", p.related),
            _tag_block("Ranking Keywords", p.ranking),
            '</div>',
            '</div>',
            parts.FOOTER,
            '<script>\nwindow.runParams = %s;\n</script>' % run_params(p, with_store, padding)]
    if not_ready:
        # The title element arrives a moment after the rest of the page, as the page's own
        # rendering does it; the script builds the attribute so the text of the page lacks it.
        body.append("""<script>
var titleDelayMs=150;
window.addEventListener('load',function(){setTimeout(function(){var h=document.createElement('h1');
h.setAttribute('data-pl','product-'+'title');h.setAttribute('data-tticheck','true');
h.textContent=window.runParams.data.titleModule.subject;document.getElementById('title-slot').appendChild(h);},titleDelayMs);});
</script>""")
    body.append(parts.TAIL_SCRIPT)
    return parts.page("%s - AliExpress" % p.title, "\n".join(b for b in body if b), "\n".join(head), "detail")


def not_found_sorry():
    body = parts.header() + """
<div id="root" class="page-wrap error-page">
 <div class="error-box" style="text-align:center;padding:80px 0">
  <img src="//ae-pic-a1.aliexpress-media.com/kf/S7d8e0b5b2d5a4f6c9a1d3e5f7b9c1d3eZ.png" alt="" width="240" height="180">
  <h1 style="font-size:24px">Sorry, we can't find that page</h1>
  <p>The page you requested cannot be found. It may have been moved or the product may have been removed.</p>
  <p><a class="comet-v2-btn btn-buy" href="//www.aliexpress.com/">Go to homepage</a></p>
 </div>
</div>
""" + parts.FOOTER + parts.TAIL_SCRIPT
    return parts.page("404 | AliExpress", body, '<meta name="robots" content="noindex">', "404")


def not_found_desc(pid):
    body = parts.header() + """
<div id="root" class="pdp-page" data-spm="detail">
 <div class="page-wrap">
  <div class="not-found--wrap--Yi1Qx9B">
   <img class="not-found--img--" src="//ae-pic-a1.aliexpress-media.com/kf/S1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6dZ.png" alt="" width="200" height="200">
   <div class="not-found--desc--Ry3d6Vz">This item is no longer available.</div>
   <div class="not-found--tips--">Item %s may have been removed by the seller. You may also like:</div>
   <a class="comet-v2-btn btn-plain" href="//www.aliexpress.com/w/wholesale-phone-case.html">Similar items</a>
  </div>
 </div>
</div>
""" % pid + parts.FOOTER + parts.TAIL_SCRIPT
    return parts.page("AliExpress", body, '<meta name="robots" content="noindex">', "detail")


def no_markers():
    # The page shell as it looks before the page's scripts have built anything: no flag, no
    # keywords meta, no product data of any kind.
    body = parts.header(flag=None) + """
<div id="root" class="pdp-page" data-spm="detail">
 <div class="page-wrap">
  <div class="skeleton" style="height:460px;background:#f2f2f2;border-radius:8px"></div>
  <div class="skeleton" style="height:120px;margin-top:16px;background:#f2f2f2;border-radius:8px"></div>
  <noscript>Please enable JavaScript to view this page.</noscript>
 </div>
</div>
<script src="//assets.alicdn.com/g/ae-dida/pdp-pc/0.0.62/index.js" async></script>
""" + parts.FOOTER + parts.TAIL_SCRIPT
    return parts.page("AliExpress", body, "", "detail")
