# Shared page parts of the fixture marketplace: head styles, site header, footer.
# Nothing here may carry a marker that the page readers look for (flag classes, price/store/sku
# classes, login or captcha words): those belong to the page bodies only.

SITE_CSS = """
html,body{margin:0;padding:0;background:#f5f5f5;color:#191919;font:14px/1.4 "Open Sans",Roboto,Arial,Helvetica,sans-serif}
a{color:inherit;text-decoration:none}a:hover{color:#fd384f}
img{border:0;vertical-align:middle}
ul,ol{margin:0;padding:0;list-style:none}
.site-topbar{height:36px;background:#fff;border-bottom:1px solid #eee;font-size:12px}
.site-topbar-inner{max-width:1200px;margin:0 auto;display:flex;align-items:center;justify-content:flex-end;gap:18px;height:36px}
.topbar-link{color:#666}
.site-header-main{max-width:1200px;margin:0 auto;display:flex;align-items:center;gap:24px;height:72px}
.site-logo img{width:134px;height:32px}
.search-bar{flex:1;display:flex;border:2px solid #191919;border-radius:24px;overflow:hidden;background:#fff}
.search-bar-input{flex:1;border:0;height:40px;padding:0 16px;font-size:14px;outline:none}
.search-bar-btn{width:64px;border:0;background:#191919;color:#fff;cursor:pointer}
.header-tools{display:flex;gap:16px}
.header-tool{display:flex;flex-direction:column;align-items:center;font-size:12px}
.site-nav{background:#fff;border-top:1px solid #eee}
.site-nav ul{max-width:1200px;margin:0 auto;display:flex;gap:22px;height:40px;align-items:center}
.site-nav a{font-weight:600}
.page-wrap{max-width:1200px;margin:16px auto;background:#fff;border-radius:8px;padding:16px}
.crumbs{font-size:12px;color:#999;margin-bottom:12px}
.crumbs a{color:#666}
.gallery{display:flex;gap:12px}
.gallery-thumbs{display:flex;flex-direction:column;gap:8px}
.gallery-thumbs img{width:64px;height:64px;border-radius:6px;border:1px solid #eee}
.gallery-main img{width:460px;height:460px;border-radius:8px}
.gallery-video{width:460px;border-radius:8px;margin-top:8px}
.info-col{flex:1;min-width:0}
.comet-v2-btn{display:inline-block;height:44px;line-height:44px;padding:0 28px;border-radius:22px;font-weight:700;border:0;cursor:pointer}
.btn-buy{background:#fd384f;color:#fff}
.btn-cart{background:#fff0f1;color:#fd384f}
.btn-plain{background:#f2f2f2;color:#191919;height:32px;line-height:32px;padding:0 16px}
.tabs-bar{display:flex;gap:32px;border-bottom:1px solid #eee;margin:24px 0 12px}
.tabs-bar a{padding:12px 0;font-weight:600}
.tabs-bar a.active{border-bottom:3px solid #191919}
.section-title{font-size:20px;font-weight:700;margin:20px 0 12px}
.review-row{border-bottom:1px solid #f0f0f0;padding:12px 0}
.review-stars{color:#191919;font-weight:700}
.desc-body p{margin:8px 0;line-height:1.6}
.desc-body img{max-width:100%;display:block;margin:8px 0}
.tag-row a{display:inline-block;margin:0 8px 8px 0}
.card-grid{display:grid;grid-template-columns:repeat(5,1fr);gap:16px}
.card{background:#fff;border-radius:8px;overflow:hidden}
.card img{width:100%;aspect-ratio:1/1;object-fit:cover}
.card-title{font-size:14px;height:40px;overflow:hidden;margin:8px}
.card-price{font-size:20px;font-weight:700;margin:0 8px}
.card-sold{font-size:12px;color:#666;margin:4px 8px 12px}
.pager{display:flex;gap:8px;justify-content:center;margin:24px 0}
.pager a,.pager span{min-width:32px;height:32px;line-height:32px;text-align:center;border-radius:16px;background:#fff}
.pager .current{background:#191919;color:#fff}
.site-footer{background:#fff;margin-top:32px;padding:32px 0;font-size:12px;color:#666}
.site-footer-cols{max-width:1200px;margin:0 auto;display:grid;grid-template-columns:repeat(4,1fr);gap:24px}
.site-footer h4{color:#191919;font-size:14px;margin:0 0 8px}
.site-footer li{margin:4px 0}
.site-footer-legal{max-width:1200px;margin:24px auto 0;border-top:1px solid #eee;padding-top:16px}
@media (max-width:1280px){.card-grid{grid-template-columns:repeat(4,1fr)}.gallery-main img{width:380px;height:380px}}
""".strip()

HEAD_SCRIPT = """
(function(){var d=document.documentElement;d.className=d.className+' js';window._timing={st:Date.now()};
window.__gaConfig={site:'glo',locale:'en_US',currency:'USD',region:'US',pageType:'%s'};
try{window.__perf=window.performance&&window.performance.now();}catch(e){}})();
""".strip()


def header(phrase="", nav=True, flag="US", sign_in=True):
    """The site header with the ship-to flag (the first flag element of every page)."""
    flag_html = ""
    if flag:
        flag_html = ('<div class="ship-to--menuItem--WdBDsYl" data-role="ship-to">'
                     '<span class="ship-to--flag country-flag-y2023 %s"></span>'
                     '<span class="ship-to--text--3H_PaoC">/EN/<b>USD</b></span></div>' % flag)
    sign = ('<a class="topbar-link" href="https://login.aliexpress.com/?return_url=%2F%2Fwww.aliexpress.com%2F">'
            'Sign in / Register</a>') if sign_in else ""
    nav_html = ""
    if nav:
        nav_html = """<nav class="site-nav"><ul>
 <li><a href="//www.aliexpress.com/category/100003109/women-clothing.html">Women's Clothing</a></li>
 <li><a href="//www.aliexpress.com/category/509/cellphones-telecommunications.html">Cellphones &amp; Telecommunications</a></li>
 <li><a href="//www.aliexpress.com/category/44/consumer-electronics.html">Consumer Electronics</a></li>
 <li><a href="//www.aliexpress.com/category/15/home-garden.html">Home &amp; Garden</a></li>
 <li><a href="//www.aliexpress.com/category/18/sports-entertainment.html">Sports &amp; Entertainment</a></li>
 <li><a href="//www.aliexpress.com/p/calp-plus/index.html?categoryTab=us_choice">Choice</a></li>
 <li><a href="//www.aliexpress.com/ssr/300000512/BundleDeals2">Bundle Deals</a></li>
</ul></nav>"""
    return """<div id="header" class="site-header">
<div class="site-topbar"><div class="site-topbar-inner">
 <a class="topbar-link" href="//www.aliexpress.com/p/download-app/index.html">Download the AliExpress app</a>
 <a class="topbar-link" href="//sell.aliexpress.com/__pc/shuidi_index.htm">Sell on AliExpress</a>
 <a class="topbar-link" href="//service.aliexpress.com/page/home">Help</a>
 <a class="topbar-link" href="//www.aliexpress.com/p/buyer-protection/index.html">Buyer Protection</a>
 %s
 %s
</div></div>
<div class="site-header-main">
 <a class="site-logo" href="//www.aliexpress.com/" title="AliExpress"><img src="//ae-pic-a1.aliexpress-media.com/kf/Sa0202b7f4a5b4f8a8f5d4c8a5d0f3c6aN.png" alt="AliExpress" width="134" height="32"></a>
 <form class="search-bar" action="/w/wholesale-.html" method="get">
  <input type="hidden" name="g" value="y">
  <input class="search-bar-input" type="text" name="SearchText" value="%s" placeholder="Search for products" autocomplete="off">
  <button class="search-bar-btn" type="submit" aria-label="Search">&#128269;</button>
 </form>
 <div class="header-tools">
  <a class="header-tool" href="//www.aliexpress.com/p/wishlist/index.html"><span>&#9825;</span><span>Wish List</span></a>
  <a class="header-tool" href="//www.aliexpress.com/p/shoppingcart/index.html"><span>&#128722;</span><span>Cart</span></a>
  <a class="header-tool" href="//www.aliexpress.com/p/order/index.html"><span>&#128100;</span><span>Account</span></a>
 </div>
</div>
%s
</div>""" % (flag_html, sign, phrase, nav_html)


FOOTER = """<div id="footer" class="site-footer">
<div class="site-footer-cols">
 <div><h4>Help</h4><ul>
  <li><a href="//service.aliexpress.com/page/home">Help Center</a></li>
  <li><a href="//www.aliexpress.com/p/buyer-protection/index.html">Disputes &amp; Reports</a></li>
  <li><a href="//service.aliexpress.com/page/knowledge?pageId=37">Report IPR infringement</a></li>
  <li><a href="//www.aliexpress.com/p/accessibility/index.html">Accessibility</a></li></ul></div>
 <div><h4>Browse by Category</h4><ul>
  <li><a href="//www.aliexpress.com/all-wholesale-products.html">All Popular</a></li>
  <li><a href="//www.aliexpress.com/popular.html">Product</a></li>
  <li><a href="//www.aliexpress.com/promotion.html">Promotion</a></li>
  <li><a href="//www.aliexpress.com/reviews.html">Reviews</a></li></ul></div>
 <div><h4>AliExpress Multi-Language Sites</h4><ul>
  <li><a href="//es.aliexpress.com/">Espa&ntilde;ol</a></li>
  <li><a href="//fr.aliexpress.com/">Fran&ccedil;ais</a></li>
  <li><a href="//de.aliexpress.com/">Deutsch</a></li>
  <li><a href="//pt.aliexpress.com/">Portugu&ecirc;s</a></li></ul></div>
 <div><h4>Alibaba Group</h4><ul>
  <li><a href="//www.alibaba.com/">Alibaba.com</a></li>
  <li><a href="//www.1688.com/">1688.com</a></li>
  <li><a href="//www.lazada.com/">Lazada</a></li>
  <li><a href="//www.tmall.com/">Tmall</a></li></ul></div>
</div>
<div class="site-footer-legal">Intellectual Property Protection - Privacy Policy - Sitemap - Terms of Use -
 Information for EU consumers - Imprint - Transaction Services Agreement for non-EU/UK Consumers -
 User Information Legal Enquiry Guide &copy;&#xFE0F; 2010-2024 AliExpress.com. All rights reserved.</div>
</div>"""

TAIL_SCRIPT = """<script>
(function(){var q=[];window.aplus_queue=q;q.push({action:'aplus.setMetaInfo',arguments:['aplus-waiting','MAN']});
function ready(f){document.readyState!=='loading'?f():document.addEventListener('DOMContentLoaded',f);}
ready(function(){var d=Date.now()-(window._timing?window._timing.st:Date.now());q.push({action:'aplus.record',arguments:['/ae.pc.ready','OTHER','t='+d]});});})();
</script>"""


def page(title, body, head_extra="", page_type="detail", lang="en", body_attrs=""):
    return """<!DOCTYPE html>
<html lang="%s" dir="ltr">
<head>
<meta charset="utf-8">
<meta http-equiv="X-UA-Compatible" content="IE=edge,chrome=1">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>%s</title>
%s
<link rel="dns-prefetch" href="//ae-pic-a1.aliexpress-media.com">
<link rel="dns-prefetch" href="//assets.alicdn.com">
<link rel="stylesheet" href="//assets.alicdn.com/g/ae-fe/global-header/0.0.112/index.css">
<style>
%s
</style>
<script>%s</script>
</head>
<body%s>
%s
</body>
</html>
""" % (lang, title, head_extra, SITE_CSS, HEAD_SCRIPT % page_type, body_attrs, body)
