# Review answers, web search result pages, the all-categories page, captcha, punish and login pages,
# and the home page of the fixture marketplace.
import csv
import html
import json
import re

import marketplace_parts as parts


# ---------------------------------------------------------------- review service
# The review analyzer's pages (pageSize=100, sort=valid_date): numbers as numbers and as texts, a
# review without text, texts with a bare line feed and with CR LF, a review without a date, one
# without a country, a code the country table lacks and one in lower case.
ANALYZER_PAGES = [
    {"currentPage": 1, "totalNum": 7, "totalPage": 3, "evaViewList": [
        {"evalDate": "05 Mar 2024", "buyerCountry": "DE", "buyerEval": 100, "buyerTranslationFeedback": "Great\nproduct"},
        {"evalDate": "05 Mar 2024", "buyerCountry": "US", "buyerEval": 80, "buyerTranslationFeedback": "Works, \"fine\""},
        {"evalDate": "12 Mar 2024", "buyerCountry": "DE", "buyerEval": "100"}]},
    {"currentPage": 2, "totalNum": "7", "totalPage": "3", "evaViewList": [
        {"evalDate": "02 Apr 2024", "buyerCountry": "ZZ", "buyerEval": 60, "buyerTranslationFeedback": "Unknown country"},
        {"buyerCountry": "FR", "buyerEval": 100, "buyerTranslationFeedback": "No date given"}]},
    {"currentPage": 3, "totalNum": 7, "totalPage": 3, "evaViewList": [
        {"evalDate": "02 Apr 2024", "buyerEval": 40, "buyerTranslationFeedback": "No country"},
        {"evalDate": "05 Mar 2024", "buyerCountry": "uk", "buyerEval": 100,
         "buyerTranslationFeedback": "Line one\r\nLine two"}]},
]


def analyzer_page(n):
    return json.dumps({"code": 200, "data": ANALYZER_PAGES[n - 1], "success": True}, separators=(",", ":"))


def review_answer(p, strings=False):
    stat = {"evarageStar": float(p.rating), "evarageStarRage": round(float(p.rating) * 20, 1),
            "fiveStarNum": int(p.reviews * 0.87), "fiveStarRate": 87.0, "fourStarNum": int(p.reviews * 0.08),
            "fourStarRate": 8.0, "threeStarNum": int(p.reviews * 0.02), "threeStarRate": 2.0,
            "twoStarNum": int(p.reviews * 0.01), "twoStarRate": 1.0, "oneStarNum": int(p.reviews * 0.02),
            "oneStarRate": 2.0, "negativeNum": int(p.reviews * 0.03), "negativeRate": 3.0, "neutralNum": 0,
            "neutralRate": 0.0, "positiveNum": p.positive, "positiveRate": 97.0 if p.reviews else 0.0,
            "totalNum": p.reviews, "trialReviewNum": 0}
    if not p.reviews:
        stat = {k: (0.0 if isinstance(v, float) else 0) for k, v in stat.items()}
    if strings:
        stat["evarageStar"] = p.rating
        stat["totalNum"] = str(p.reviews)
    views = []
    if p.reviews:
        views.append({"anonymous": False, "buyerAddFbDays": 0, "buyerCountry": "US", "buyerEval": 100,
                      "buyerFeedback": "Fits perfectly and the colour is exactly as shown. Fast delivery.",
                      "buyerGender": "M", "buyerHeadPortrait": "https://ae-pic-a1.aliexpress-media.com/kf/S0f9e8d7c6b5a4f3e2d1c0b9a8f7e6d5cX.jpg",
                      "buyerName": "J***n", "buyerTranslationFeedback": "", "downVoteCount": 0,
                      "evalDate": "12 Jan 2024", "evaluationId": 30061234567890123,
                      "evaluationIdStr": "30061234567890123",
                      "images": ["https://ae-pic-a1.aliexpress-media.com/kf/A1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6eQ.jpg"],
                      "logistics": "AliExpress Standard Shipping", "skuInfo": "Color:Red Size:S", "status": "1",
                      "upVoteCount": 3})
    # Statistic before the list, as the service writes it.
    data = {"productEvaluationStatistic": stat, "evaViewList": views, "currentPage": 1,
            "totalPage": p.reviews, "filterInfo": {"filter": "all", "sort": "complex_default"}}
    return json.dumps({"code": 200, "data": data, "success": True}, separators=(",", ":"))


UNKNOWN_PRODUCT_ANSWER = json.dumps({"code": 200, "data": {"currentPage": 1, "evaViewList": [], "totalPage": 0},
                                     "success": True}, separators=(",", ":"))


# ---------------------------------------------------------------- web search engine
BING_CSS = """
body{font-family:"Segoe UI",Arial,sans-serif;margin:0;background:#fff;color:#444}
#b_header{padding:16px 0 0 158px;border-bottom:1px solid #ececec;height:110px}
.b_searchbox{width:545px;height:44px;border:1px solid #ddd;border-radius:24px;padding:0 20px;font-size:16px}
#b_content{padding:20px 0 0 158px}
#b_results{list-style:none;margin:0;padding:0;width:608px}
.b_algo{padding:12px 0 14px;border-bottom:1px solid transparent}
.b_algo h2{font-size:20px;font-weight:400;margin:0 0 4px}
.b_algo h2 a{color:#1a0dab}
.b_attribution cite{color:#006621;font-style:normal;font-size:14px}
.b_caption p{margin:0;line-height:22px}
.b_pag{margin:18px 0}
.b_pag a{display:inline-block;min-width:30px;text-align:center;margin-right:8px}
.b_no h1{font-size:20px;font-weight:400}
""".strip()


def bing_page(query_text, results_html, no_results=False):
    if no_results:
        results_html = ('<li class="b_no"><h1>There are no results for <strong>%s</strong></h1>'
                        '<ul><li>Check your spelling or try different keywords</li></ul></li>' % html.escape(query_text))
    return """<!DOCTYPE html><html dir="ltr" lang="en" xml:lang="en" xmlns="http://www.w3.org/1999/xhtml"><head>
<meta content="text/html; charset=utf-8" http-equiv="content-type">
<meta name="referrer" content="origin-when-cross-origin">
<title>%s - Search</title>
<link rel="icon" sizes="any" href="/sa/simg/favicon-trans-bg-blue-mg.ico">
<style>%s</style>
<script>var _G={Region:"US",Lang:"en-US",ST:(typeof si_ST!=='undefined'?si_ST:new Date),Mkt:"en-US",RevIpCC:"us",RTL:false,IG:"1D2C3B4A5F6E7D8C9B0A1F2E3D4C5B6A",EventID:"65a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5"};_G.lsUrl="/fd/ls/l?IG="+_G.IG;</script>
</head><body class="b_respl">
<header id="b_header" role="banner"><form action="/search" id="sb_form" class=" hassbi" role="search">
<a class="b_logoArea" href="/?FORM=Z9FD1" title="Back to Bing search" aria-label="Back to Bing search"><h1 class="b_logo"></h1></a>
<input class="b_searchbox" id="sb_form_q" name="q" type="search" maxlength="1000" value="%s" autocomplete="off">
<input type="hidden" name="form" value="QBRE"></form>
<nav class="b_scopebar" role="navigation"><ul><li class="b_active"><a href="#">All</a></li><li><a href="/images/search?q=x">Images</a></li>
<li><a href="/videos/search?q=x">Videos</a></li><li><a href="/shop?q=x">Shopping</a></li></ul></nav></header>
<div id="b_content"><main aria-label="Search Results"><div id="b_tween"><span class="sb_count">About 1,230 results</span></div>
<ol id="b_results" class="">
%s
<li class="b_pag"><nav role="navigation" aria-label="More results"><ul class="sb_pagF">
<li><a class="sb_pagS" href="/search?q=x&amp;first=1">1</a></li><li><a href="/search?q=x&amp;first=26&amp;FORM=PERE">2</a></li>
<li><a href="/search?q=x&amp;first=51&amp;FORM=PERE1">3</a></li><li><a class="sb_pagN" href="/search?q=x&amp;first=26&amp;FORM=PORE" title="Next page">Next</a></li></ul></nav></li>
</ol></main>
<aside aria-label="Additional Results"><ol id="b_context"></ol></aside></div>
<footer id="b_footer" role="contentinfo"><a href="https://go.microsoft.com/fwlink/?LinkId=521839">Privacy and Cookies</a>
<a href="https://go.microsoft.com/fwlink/?LinkID=246338">Legal</a><span>&copy; 2024 Microsoft</span></footer>
<script>(function(){var sb=document.getElementById('sb_form_q');if(sb){sb.setAttribute('data-init','1');}})();</script>
</body></html>
""" % (html.escape(query_text), BING_CSS, html.escape(query_text, quote=True), results_html)


def bing_result(href, title, cite, caption):
    return ('<li class="b_algo" data-tag=""><div class="b_tpcn"><a class="tilk" href="%s" h="ID=SERP,5123.1">'
            '<div class="tptxt"><div class="tptt">AliExpress</div><div class="b_attribution"><cite>%s</cite></div></div></a></div>'
            '<h2><a href="%s" h="ID=SERP,5123.2">%s</a></h2>'
            '<div class="b_caption"><p class="b_lineclamp2">%s</p></div></li>' % (href, cite, href, title, caption))


# ---------------------------------------------------------------- all categories
def slug(name):
    s = name.lower().replace("'s", "")
    s = re.sub(r"[^a-z0-9]+", "-", s).strip("-")
    return s


def categories_page(tsv_path):
    parents = []
    subs = {}
    with open(tsv_path, encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            key = (row["parent_id"], row["parent_name"])
            if key not in subs:
                parents.append(key)
                subs[key] = []
            if row["id"].strip().isdigit():
                subs[key].append((row["id"].strip(), row["name"]))
    blocks = []
    for n, (pid, pname) in enumerate(parents):
        lis = "\n".join('   <li><a href="//www.aliexpress.com/category/%s/%s.html%s">%s</a></li>'
                        % (cid, slug(cname), "?spm=a2g0o.category_nav.%d.%d" % (n + 1, i + 1) if i % 3 == 0 else "",
                           html.escape(cname, quote=True))
                        for i, (cid, cname) in enumerate(subs[(pid, pname)]))
        blocks.append(""" <div class="item util-clearfix"><h3 class="big-title anchor%d"><span class="anchor-subsitution"></span>
  <a href="//www.aliexpress.com/category/%s/%s.html?spm=a2g0o.category_nav.%d.0" data-spm-anchor-id="a2g0o.category_nav.%d.0">%s</a></h3>
  <div class="sub-item-cont-wrapper"><ul class="sub-item-cont util-clearfix">
%s
  </ul></div></div>""" % (n + 1, pid, slug(pname), n + 1, n + 1, html.escape(pname, quote=True), lis))
    side = "\n".join('  <li><a href="#anchor%d">%s</a></li>' % (n + 1, html.escape(p[1], quote=True)) for n, p in enumerate(parents))
    body = "\n".join([
        parts.header(),
        '<div id="root" class="page-wrap">',
        '<h1 class="section-title">All Categories</h1>',
        '<div class="cg-container util-clearfix">',
        '<div class="cg-main">',
        "\n".join(blocks),
        '</div>',
        '<div class="cg-side"><ul class="cg-side-list">\n%s\n</ul></div>' % side,
        '</div>',
        '</div>',
        parts.FOOTER,
        parts.TAIL_SCRIPT])
    css = ("<style>.cg-container{display:flex;gap:24px}.cg-main{flex:1}.cg-side{width:220px}"
           ".item{border-bottom:1px solid #eee;padding:12px 0}.big-title{font-size:18px;margin:0 0 8px}"
           ".sub-item-cont{display:flex;flex-wrap:wrap;gap:8px 24px}.anchor-subsitution{display:block;height:0}</style>")
    return parts.page("All Categories - AliExpress", body, css, "category")


# ---------------------------------------------------------------- captcha and punish
OVERLAY_SCRIPT = """<script>
function solveCaptcha(){
 // Tells the server the check was passed (it answers with a cookie), then hides the overlay.
 // On a product page the page then reloads itself, as the marketplace's own check does.
 return fetch('/solve',{method:'POST',credentials:'same-origin'}).then(function(){
  var o=document.getElementById('baxia-punish')||document.querySelector('.baxia-dialog');
  if(o){o.style.display='none';}
  if(location.pathname.indexOf('/item/')===0){setTimeout(function(){location.reload();},50);}
 });
}
</script>"""


def captcha_overlay_page(kind):
    """A page the marketplace shows instead of the one asked for, with its slider overlay.
    kind: frame, dialog, frame-hidden, frame-style-first, dialog-hidden."""
    slider = ('<div class="nc-container"><div class="nc_scale"><span class="nc_iconfont btn_slide">&gt;&gt;</span>'
              '<div class="scale_text">Slide to the right</div></div></div>'
              '<button id="solve" type="button" onclick="solveCaptcha()">I have solved it</button>')
    if kind == "frame":
        overlay = ('<div id="baxia-punish" class="J_MIDDLEWARE_FRAME_WIDGET" style="display: block; position: fixed; '
                   'top: 0px; left: 0px; width: 100%%; height: 100%%; z-index: 2147483647;">'
                   '<iframe src="/_____tmd_____/punish?x5secdata=xcZ2Vn9kWm5x&amp;x5step=1&amp;native=1" '
                   'style="width: 100%%; height: 320px; border: none;"></iframe>%s</div>' % slider)
    elif kind == "frame-hidden":
        overlay = ('<div id="baxia-punish" class="J_MIDDLEWARE_FRAME_WIDGET" style="display: none; position: fixed;">'
                   '<iframe src="about:blank"></iframe></div>')
    elif kind == "frame-style-first":
        overlay = ('<div id="baxia-punish" style="display: block; position: fixed;" class="J_MIDDLEWARE_FRAME_WIDGET">'
                   '<iframe src="/_____tmd_____/punish?x5secdata=xcZ2Vn9kWm5x&amp;x5step=1&amp;native=1"></iframe>%s</div>' % slider)
    elif kind == "dialog":
        overlay = ('<div class="baxia-dialog auto" style="display:block;"><div class="baxia-dialog-content">'
                   '<div class="baxia-dialog-title">Please verify you are a human</div>%s</div></div>' % slider)
    elif kind == "dialog-hidden":
        overlay = ('<div class="baxia-dialog auto" style="display:none;"><div class="baxia-dialog-content"></div></div>')
    else:
        raise ValueError(kind)
    body = "\n".join([parts.header(), '<div id="root" class="page-wrap"><div class="skeleton" style="height:600px;background:#f2f2f2"></div></div>',
                      parts.FOOTER, overlay, OVERLAY_SCRIPT])
    return parts.page("AliExpress", body, "", "baxia")


def punish_page(with_overlay):
    """The interstitial page that product addresses are redirected to."""
    box_open = ('<div id="baxia-punish" class="J_MIDDLEWARE_FRAME_WIDGET" style="display: block; position: fixed; '
                'top: 0px; left: 0px; width: 100%; height: 100%;">' if with_overlay else '<div id="nocaptcha-box" class="punish-box">')
    return """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Captcha Interception</title>
<style>body{margin:0;font-family:Arial,sans-serif;background:#fff}.punish-wrap{width:360px;margin:80px auto;text-align:center}
.nc_scale{height:34px;background:#e8e8e8;border-radius:17px;position:relative}.btn_slide{position:absolute;left:0;width:40px;height:34px;background:#fff;border-radius:17px}
#solve{margin-top:16px;height:36px;padding:0 24px;border-radius:18px;border:0;background:#fd384f;color:#fff}</style>
<script>window._config_={"action":"captcha","HOST":"www.aliexpress.com","PAGE_TIMESTAMP":1704880000000,
"NCTOKENSTR":"t0ken5trxcZ2","SECDATA":"xcZ2Vn9kWm5x","NCAPPKEY":"X82Y__e7b5c4f1a6f3e8d2c9b0a1f2e3d4c5b6",
"FORMACTION":"/_____tmd_____/punish?x5secdata=xcZ2Vn9kWm5x&x5step=2","LANGUAGE":"en"};</script>
</head><body>
%s
<div class="punish-wrap">
 <h2>We need to check that you are not a robot</h2>
 <p>Please slide the bar to the right to continue browsing.</p>
 <form id="nc-form" method="post" action="/_____tmd_____/punish?x5secdata=xcZ2Vn9kWm5x&amp;x5step=2">
  <div class="nc_scale"><span class="btn_slide">&gt;&gt;</span></div>
  <button id="solve" type="button" onclick="solvePunish()">I have solved it</button>
 </form>
</div>
</div>
<script>
function solvePunish(){
 // The check is passed: the server answers with a cookie; then back to the page that was asked for.
 return fetch('/solve',{method:'POST',credentials:'same-origin'}).then(function(){
  if(window.parent!==window&&window.parent.solveCaptcha){window.parent.solveCaptcha();return;}
  var m=/[?&]x5referer=([^&]*)/.exec(location.search);
  location.replace(m?decodeURIComponent(m[1]):'/');
 });
}
</script>
</body></html>
""" % box_open


# ---------------------------------------------------------------- login
# A wall is served in place of the page asked for, so its form returns there after signing in.
RETURN_HERE_SCRIPT = """<script>
document.querySelectorAll('input[name=return]').forEach(function(i){if(!i.value){i.value=location.href;}});
</script>"""


def login_form(form_id, button="Sign in"):
    return ('<form id="%s" class="fm-login" method="post" action="/login/submit">'
            '<input type="hidden" name="return" value="">'
            '<div class="fm-field"><label for="fm-login-id">Email address</label>'
            '<input id="fm-login-id" name="loginId" type="text" autocomplete="username"></div>'
            '<div class="fm-field"><label for="fm-login-password">Password</label>'
            '<input id="fm-login-password" name="password" type="password" autocomplete="current-password"></div>'
            '<button class="fm-button comet-v2-btn btn-buy" id="login-submit" type="submit">%s</button></form>'
            % (form_id, button))


def login_page(mobile=False):
    """The login host's page (and the mobile site's /login.html)."""
    title = "AliExpress - Sign in" if mobile else "Sign in | AliExpress"
    body = """<div class="login-page%s">
<div class="login-header"><a href="https://www.aliexpress.com/"><img src="//ae-pic-a1.aliexpress-media.com/kf/Sa0202b7f4a5b4f8a8f5d4c8a5d0f3c6aN.png" alt="AliExpress" width="134" height="32"></a></div>
<div class="login-box" id="login-box">
 <h2>Sign in</h2>
 %s
 <div class="login-third"><span>Or continue with</span> <a href="#">Google</a> <a href="#">Facebook</a> <a href="#">Apple</a></div>
 <p class="login-legal">By continuing, you confirm that you are an adult and have read and accepted our AliExpress Free Membership Agreement and Privacy Policy.</p>
</div>
</div>
<script>(function(){var m=/[?&]return_url=([^&]*)/.exec(location.search);var r=document.querySelector('input[name=return]');
if(m&&r){r.value=decodeURIComponent(m[1]);}})();</script>""" % (" login-mobile" if mobile else "", login_form("expressBuyerLogin"))
    return parts.page(title, body, "<style>.login-box{width:400px;margin:40px auto;background:#fff;padding:32px;border-radius:12px}"
                      ".fm-field{margin:12px 0}.fm-field input{width:100%;height:40px}</style>", "login")


def wall_page(kind):
    """A page holding one of the marketplace's login-wall markers instead of the page asked for."""
    if kind == "buyer-login":
        inner = '<div class="login-box"><h2>Sign in to continue</h2>%s</div>' % login_form("expressBuyerLogin")
    elif kind == "slide":
        inner = ('<div class="login-box"><h2>Please slide to verify</h2>'
                 '<div class="nc_scale"><span class="btn_slide">&gt;&gt;</span></div>%s</div>' % login_form("login-form", "Verify"))
    elif kind == "input-captcha":
        inner = ('<div class="login-box"><h2>Please input captcha</h2>'
                 '<img src="//ae-pic-a1.aliexpress-media.com/kf/Sd4c3b2a1f0e9d8c7b6a5f4e3d2c1b0a9Y.png" alt="" width="120" height="40">'
                 '%s</div>' % login_form("login-form", "Submit"))
    elif kind == "check-login":
        inner = ('<div class="login-box"><h2>Just a moment</h2><p>Checking your session&hellip;</p>%s</div>'
                 '<script>window._lgConfig={"checkLoginUrl":"https://login.aliexpress.com/checkLogin.htm?fromSite=52"};</script>'
                 % login_form("login-form"))
    else:
        raise ValueError(kind)
    body = "\n".join([parts.header(), '<div id="root" class="page-wrap">', inner, '</div>', parts.FOOTER, RETURN_HERE_SCRIPT])
    return parts.page("AliExpress", body, "<style>.login-box{width:400px;margin:40px auto}</style>", "login")


# ---------------------------------------------------------------- home
def home_page(products):
    cards = "\n".join('<a class="card" href="//www.aliexpress.com/item/%s.html"><img src="%s_350x350.jpg_.avif" alt="">'
                      '<div class="card-title">%s</div><div class="card-price">%s</div><div class="card-sold">%s sold</div></a>'
                      % (p.id, p.image_url(0, ""), p.title, p.price or "", p.sold) for p in products)
    body = "\n".join([parts.header(),
                      '<div id="root" class="page-wrap">',
                      '<h2 class="section-title">Popular searches</h2><div class="tag-row">'
                      '<a href="/w/wholesale-.html?g=y&amp;SearchText=phone+case">phone case</a>'
                      '<a href="/w/wholesale-.html?g=y&amp;SearchText=women+blouse">women blouse</a>'
                      '<a href="/w/wholesale-.html?g=y&amp;SearchText=hoodie">hoodie</a></div>',
                      '<h2 class="section-title">More to love</h2>',
                      '<div class="card-grid">', cards, '</div>',
                      '</div>', parts.FOOTER, parts.TAIL_SCRIPT])
    return parts.page("AliExpress - Online Shopping for Popular Electronics, Fashion, Home &amp; Garden, Toys &amp; Sports, Automobiles and More products",
                      body, '<meta name="description" content="Smarter Shopping, Better Living! Aliexpress.com">', "home")
