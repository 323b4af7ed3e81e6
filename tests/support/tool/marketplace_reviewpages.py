#!/usr/bin/env python3
"""Writes the review HTML pages of the fixture marketplace (tests/fixtures/marketplace/reviewpages),
as "/display/productEvaluation.htm" serves them. Compact markup in page order; "{{BASE}}" is
replaced by the server's address when a page is served. Usage: marketplace_reviewpages.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "fixtures", "marketplace", "reviewpages"))


def review(name, country, width, body, date, fid, pictures=()):
    photos = ""
    if pictures:
        items = "".join('<li class="pic-view-item"><img src="%s"></li>' % p for p in pictures)
        photos = '\n    <dd class="r-photo-list"><ul class="util-clearfix">%s</ul></dd>' % items
    return ('''  <div class="feedback-item clearfix">
   <div class="fb-user-info"><span class="user-name"><a href="#">%s</a></span>
    <div class="user-country"><b class="css_flag css_%s">%s</b></div></div>
   <div class="fb-main"><div class="f-rate-info"><span class="star-view"><span style="width:%s%%"></span></span></div>
    <div class="f-content"><dl class="buyer-review"><dt class="buyer-feedback"><span>%s</span>
     <span class="r-time-new">%s</span></dt>%s
    </dl></div><input type="hidden" class="feedback-id" value="%s"></div>
  </div>
''' % (name, country.lower(), country, width, body, date, photos, fid))


def page(reviews):
    return ('''<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Feedback</title></head>
<body>
<div class="feedback-list-wrap">
%s</div>
<div class="ui-pagination"><a class="ui-pagination-next" href="#">Next</a></div>
</body></html>
''' % "".join(reviews))


PIC = "{{BASE}}/r/%s.jpg_50x50.jpg"
LONG_NO_BLANK = "Goo" + "o" * 70 + "d stuff"

MAIN_P1 = [
    review("Anna", "US", 80, "Great, thanks &#233; &quot;ok&quot;", "05 Mar 2021 10:31", "8000123", [PIC % "1"]),
    review("AliExpress Shopper", "FR", 100, "Tr&egrave;s bien", "7 Jan 2022 08:05", "8000124"),
    review("A***a", "DE", 60, "&lt;script&gt;alert(1)&lt;/script&gt; nice", "12 Feb 2022 09:00", "8000125"),
    review("Bob", "US", 100, 'He said "wow" twice', "3 Apr 2022 11:15", "8000126"),
    review("Li", "CN", 100, "很好的产品，质量不错", "15 May 2022 20:45", "8000127", [PIC % "2", PIC % "3"]),
    review("Carl", "GB", 40, "This case is okay but the colour is a little different from the photos",
           "21 Jun 2022 07:30", "8000128"),
    review("Dora", "US", 20, LONG_NO_BLANK, "30 Jul 2022 16:00", "8000129"),
    review("Eve", "US", 50, "Fine", "1 Aug 2022 12:00", "8000130"),
    review("Finn", "US", 100, "Nice", "2 Sep 2022 13:10", "8000131",
           ["{{BASE}}/r/evil'onerror='x.jpg", "javascript:alert(1)//.jpg"]),
    review("Gus", "BR", 100, "Perfect &amp; fast", "10 Oct 2022 09:09", "8000132", [PIC % "4", "{{BASE}}/r/broken.jpg"]),
]
MAIN_P2 = [
    review("Finn", "US", 100, "Nice", "2 Sep 2022 13:10", "8000131",
           ["{{BASE}}/r/evil'onerror='x.jpg", "javascript:alert(1)//.jpg"]),
    review("Hana", "JP", 100, "Kawaii", "11 Nov 2022 10:00", "8000133"),
    review("Ivan", "RU", 80, "Good", "12 Dec 2022 18:20", "8000134", [PIC % "5"]),
    review("Jo", "US", 100, "Excellent product", "13 Jan 2023 08:00", "8000135"),
    review("Kim", "KR", 100, "Good quality, fast", "14 Feb 2023 09:30", "8000136"),
]
SECOND_P1 = [
    review("Lena", "US", 100, "Second product is great", "2 Mar 2023 10:00", "8100001", [PIC % "6"]),
    review("Mo", "GB", 100, "Works well", "3 Mar 2023 11:00", "8100002"),
]
FIFTEEN = [review("Buyer%d" % i, "US", 100, "Review number %d" % i, "%d Apr 2023 10:00" % (i + 1), "82%05d" % i)
           for i in range(15)]

END = '''<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Feedback</title></head>
<body>
<div class="feedback-list-wrap"><div class="no-feedback wrap-box">No Feedback.</div></div>
</body></html>
'''

FILES = {
    "1005006123456789-p1.html": page(MAIN_P1),
    "1005006123456789-p2.html": page(MAIN_P2),
    "1005006035529710-p1.html": page(SECOND_P1),
    "fifteen-reviews.html": page(FIFTEEN),
    "end.html": END,
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, text in FILES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(text.encode("utf-8"))
