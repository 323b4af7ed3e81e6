# The products, stores and categories of the fixture marketplace.
import random

MAIN_ID = "1005006123456789"          # full page: variations, video, related and ranking keywords
NO_REVIEWS_ID = "1005006123456790"    # no reviews yet, free shipping, no variations, no video
MISSING_ID = "1005006123456791"       # no price and no store data
RANGE_ID = "1005006123456792"         # a price range and "10,000+ sold", ships to the UK
ODD_META_ID = "1005006123456793"      # keywords meta with one separator, store link /store/abc/def
NOT_READY_ID = "1005006123456794"     # the title arrives by script after ~150 ms
NO_MARKERS_ID = "1005006123456796"    # a shell page without any product marker
REMOVED_ID = "1005006123456798"       # the not-found page of the second shape
TOOLS_ID = "1005006200000001"         # pictures, description pictures and a video on the fixture server
TOOLS_BROKEN_ID = "1005006200000002"  # a broken, a missing and a moved picture; no video

# Review-service ids that answer the odd shapes (no product pages behind them).
REVIEW_STRINGS_ID = "1005006100000001"
REVIEW_DATA_EMPTY_ID = "1005006100000002"
REVIEW_ARRAY_ID = "1005006100000003"
REVIEW_NOT_JSON_ID = "1005006100000004"
REVIEW_HTTP500_ID = "1005006100000005"
REVIEW_PAGED_ID = "1005006100000006"  # the review analyzer's three pages
REVIEW_NO_DATA_ID = "1005006100000007"


class Store:
    def __init__(self, store_id, name, seller, feedback, followers):
        self.id = store_id
        self.name = name
        self.seller = seller
        self.feedback = feedback      # "95.8"
        self.followers = followers    # "12.5K"


STORES = {
    "acme": Store("1101234567", "Acme Store", "2201234567", "95.8", "12.5K"),
    "shield": Store("1102345678", "ShieldPro Official Store", "2202345678", "97.1", "48K"),
    "luxe": Store("1103456789", "LuxeCase Store", "2203456789", "94.2", "3.1K"),
    "city": Store("1104567890", "CityGadget Store", "2204567890", "96.5", "22K"),
    "bloom": Store("1105678901", "Bloom Lady Store", "2205678901", "95.1", "8.7K"),
    "mode": Store("1106789012", "Mode Garden Store", "2206789012", "93.8", "1.9K"),
    "street": Store("1107890123", "Streetwear Hub Store", "2207890123", "96.9", "31K"),
    "cozy": Store("1108901234", "Cozy Hoodie Store", "2208901234", "97.6", "15K"),
}

PHONE_KEYWORDS = ["Phone Case", "Cellphones", "Phone Bags &amp; Cases", "iPhone"]
BLOUSE_KEYWORDS = ["Blouses", "Women's Clothing", "Blouses &amp; Shirts", "Tops"]
WHOODIE_KEYWORDS = ["Hoodies", "Women's Clothing", "Hoodies &amp; Sweatshirts", "Sweatshirt"]
MHOODIE_KEYWORDS = ["Hoodies", "Men's Clothing", "Hoodies &amp; Sweatshirts", "Sweatshirt"]


class Product:
    def __init__(self, **kw):
        self.id = kw["id"]
        self.title = kw["title"]
        self.store = STORES[kw["store"]]
        self.price = kw.get("price")                # "US $7.50" or None
        self.orig = kw.get("orig")                  # "US $10.00" or None
        self.min_price = kw.get("min_price", 0.0)
        self.orig_min = kw.get("orig_min", 0.0)
        self.sold = kw.get("sold", "1,234")         # text before " sold"
        self.trade_count = kw.get("trade_count", self.sold.replace(",", "").replace("+", ""))
        self.rating = kw.get("rating", "4.8")
        self.reviews = kw.get("reviews", 1234)
        self.positive = kw.get("positive", int(self.reviews * 0.97))
        self.keywords = kw.get("keywords", PHONE_KEYWORDS)
        self.shipping = kw.get("shipping", "US $2.50")   # "Free" for free shipping
        self.delivery = kw.get("delivery", "Jan 10 - 20")
        self.stock = kw.get("stock", "5000 pieces available")
        self.brand = kw.get("brand", "ACME")
        self.origin = kw.get("origin", "Mainland China")
        self.props = kw.get("props", [])                # [(title, "image"|"text", [values])]
        self.video = kw.get("video")                    # contentUrl or None
        self.images = kw["images"]                      # kf file names
        self.image_urls = kw.get("image_urls")          # picture addresses instead of the kf ones
        self.desc_html = kw.get("desc_html")            # the description block's content
        self.related = kw.get("related", [])
        self.ranking = kw.get("ranking", [])
        self.selling = kw.get("selling", [])
        self.flag = kw.get("flag", "US")
        self.crumbs = kw.get("crumbs", [("509", "cellphones-telecommunications", "Cellphones &amp; Telecommunications"),
                                        ("200216959", "phone-bags-cases", "Phone Bags &amp; Cases")])

    def image_url(self, i, scheme="https:"):
        if self.image_urls:
            return self.image_urls[i]
        return "%s//ae-pic-a1.aliexpress-media.com/kf/%s.jpg" % (scheme, self.images[i])


def _kf(rng):
    return "S" + "".join(rng.choice("0123456789abcdef") for _ in range(32)) + rng.choice("ABCDEFGHNPQRSTUVWXYZ")


def _id(rng):
    return "10050%011d" % rng.randrange(6000000000, 7999999999)


SPECIAL = [
    Product(id=MAIN_ID, title="Phone Case for iPhone 15", store="acme", price="US $7.50", orig="US $10.00",
            min_price=7.5, orig_min=10.0, sold="1,234", rating="4.8", reviews=1234, positive=1200,
            props=[("Color", "image", ["Red", "Blue"]), ("Size", "text", ["S", "M"])],
            video="https://video.aliexpress-media.com/play/u/ae_sg_item/2201234567/p/1/e/6/t/10301/1100123456789.mp4",
            images=["S8a1f0c2e4b6d8f0a1c3e5b7d9f1a3c5eQ", "S9b2e1d3f5a7c9e1b3d5f7a9c1e3b5d7fR",
                    "Sc3d4e5f6a7b8c9d0e1f2a3b4c5d6e7f8T"],
            related=["phone case", "case"], ranking=["a", "men&amp;#39s case"],
            selling=["top_selling", "topSelling_in_7days"]),
    Product(id=NO_REVIEWS_ID, title="Slim Matte Phone Case for Samsung Galaxy S24", store="shield",
            price="US $3.19", orig="US $6.38", min_price=3.19, orig_min=6.38, sold="3", rating="0.0",
            reviews=0, positive=0, shipping="Free", delivery="Jan 12 - 24", stock="820 pieces available",
            brand="ShieldPro", images=["S1e2d3c4b5a6f7e8d9c0b1a2f3e4d5c6bA", "S2f3e4d5c6b7a8f9e0d1c2b3a4f5e6d7cB"],
            related=["samsung case", "galaxy s24 case"], ranking=["matte case"], selling=[]),
    Product(id=MISSING_ID, title="Leather Wallet Phone Case with Card Holder", store="luxe",
            price=None, orig=None, min_price=4.99, orig_min=9.98, sold="57", rating="4.6", reviews=21,
            positive=20, shipping="US $1.99", delivery="Jan 15 - 28", stock="300 pieces available",
            brand="LUXECASE", props=[("Color", "image", ["Brown", "Black", "Wine"])],
            images=["S3a4b5c6d7e8f9a0b1c2d3e4f5a6b7c8dC", "S4b5c6d7e8f9a0b1c2d3e4f5a6b7c8d9eD"],
            related=["wallet case"], ranking=["leather phone case", "card holder case"], selling=[]),
    Product(id=RANGE_ID, title="Magnetic Clear Phone Case for iPhone 13 14 15 Pro Max", store="city",
            price="US $1.20 - 3.40", orig=None, min_price=1.2, orig_min=0.0, sold="10,000+",
            trade_count="10000", rating="4.7", reviews=8812, positive=8540, shipping="US $0.99",
            delivery="Jan 11 - 22", stock="99999 pieces available", brand="CityGadget", flag="UK",
            props=[("Color", "image", ["Clear", "Black", "Purple"]), ("Model", "text", ["iPhone 13", "iPhone 14", "iPhone 15"])],
            images=["S5c6d7e8f9a0b1c2d3e4f5a6b7c8d9e0fE", "S6d7e8f9a0b1c2d3e4f5a6b7c8d9e0f1aF"],
            related=["magsafe case", "clear case"], ranking=["iphone 15 case"],
            selling=["top_selling"]),
    Product(id=ODD_META_ID, title="Kickstand Armor Phone Case for Pixel 8", store="acme",
            price="US $5.60", orig="US $8.00", min_price=5.6, orig_min=8.0, sold="412", rating="4.9",
            reviews=130, positive=128, keywords=["Phone Case", "Cellphones"],
            images=["S7e8f9a0b1c2d3e4f5a6b7c8d9e0f1a2bG"], related=["pixel 8 case"], ranking=[],
            props=[("Color", "image", ["Black", "Green"])], selling=[]),
    Product(id=NOT_READY_ID, title="Shockproof Clear Phone Case for iPhone 14 Pro Max", store="shield",
            price="US $2.85", orig="US $5.70", min_price=2.85, orig_min=5.7, sold="2,031", rating="4.7",
            reviews=644, positive=625, brand="ShieldPro",
            images=["S8f9a0b1c2d3e4f5a6b7c8d9e0f1a2b3cH", "S9a0b1c2d3e4f5a6b7c8d9e0f1a2b3c4dJ"],
            related=["clear case"], ranking=["shockproof case"], props=[("Color", "text", ["Clear", "Frosted"])],
            selling=["topSelling_in_7days"]),
]

PHONE_TITLES = [
    "Luxury Plating Silicone Case for iPhone 15 Pro", "Shockproof Bumper Case for Samsung Galaxy A54",
    "Cute Cartoon Bear Soft Phone Case for iPhone 12", "Carbon Fiber Texture Case for Xiaomi Redmi Note 13",
    "Transparent Airbag Case for iPhone 11 Pro Max", "Liquid Silicone Case with Lanyard for iPhone 15",
    "Glitter Star Case for Samsung Galaxy S23 Ultra", "Rugged Armor Case with Ring Holder for Pixel 7",
    "Marble Pattern Glass Case for iPhone 14", "Wood Grain Slim Case for Huawei P60",
    "Frosted Translucent Case for OnePlus 12", "Crossbody Strap Case for iPhone 13 Mini",
    "Magsafe Leather Case for iPhone 15 Pro Max", "Camera Protection Slide Case for Xiaomi 14",
    "Heavy Duty Military Grade Case for Galaxy S24 Ultra", "Floral Embroidery Case for iPhone SE 2022",
    "Matte Candy Color Case for Realme 11 Pro", "Mirror Makeup Case for iPhone 12 Pro",
    "Card Slot Flip Wallet Case for Samsung A14", "Anti-Fall Transparent Case for Honor 90",
]
BLOUSE_TITLES = [
    "Women Chiffon Blouse Long Sleeve Office Shirt", "Elegant Satin Button Up Shirt for Women",
    "Summer Linen Loose Blouse V Neck Top", "Vintage Lace Collar Blouse Women",
    "Casual Striped Oversized Shirt Women", "Puff Sleeve Ruffle Blouse Sweet Top",
    "Women Plaid Flannel Shirt Autumn", "Bow Tie Neck Blouse Formal Work Top",
    "Sheer Mesh Long Sleeve Top Women", "Embroidered Peasant Blouse Boho Style",
    "Silk Feel Wrap Blouse Women",
]
WHOODIE_TITLES = [
    "Women Oversized Hoodie Fleece Pullover", "Cropped Zip Up Hoodie for Women",
    "Women Letter Print Sweatshirt Casual", "Fleece Lined Half Zip Sweatshirt Women",
    "Women Bear Ears Hoodie Kawaii",
]
MHOODIE_TITLES = [
    "Men Heavyweight Cotton Hoodie Streetwear", "Men Tech Fleece Zip Hoodie",
    "Men Vintage Wash Crewneck Sweatshirt", "Men Graphic Print Pullover Hoodie",
    "Men Thermal Lined Hooded Jacket",
]
UNISEX_TITLE = "Unisex Basic Solid Color Hoodie Pullover"

COLORS = ["Black", "White", "Red", "Blue", "Green", "Pink", "Purple", "Khaki", "Gray", "Navy"]
MODELS = ["iPhone 13", "iPhone 14", "iPhone 15", "iPhone 15 Pro", "iPhone 15 Pro Max"]
SIZES = ["S", "M", "L", "XL", "XXL"]


TAGS = {
    "phone": ["phone case", "iphone case", "samsung case", "shockproof case", "clear case", "magsafe case",
              "silicone case", "cover"],
    "wear": ["blouse", "women tops", "hoodie", "sweatshirt", "oversized", "streetwear", "casual shirt",
             "autumn clothes"],
}


def _demo(rng, title, store, keywords, crumbs, props_kind, brand):
    pid = _id(rng)
    price = round(rng.uniform(1.5, 25.0), 2)
    disc = rng.choice([0.5, 0.6, 0.7, 0.75, 0.8])
    orig = round(price / disc, 2)
    sold_n = rng.choice([12, 58, 133, 487, 905, 1200, 2345, 5012, 10000])
    sold = "10,000+" if sold_n == 10000 else "{:,}".format(sold_n)
    reviews = max(0, sold_n // rng.choice([3, 4, 5, 8]))
    rating = "%.1f" % rng.choice([4.3, 4.5, 4.6, 4.7, 4.8, 4.9])
    colors = rng.sample(COLORS, rng.choice([2, 3, 4]))
    if props_kind == "phone":
        props = [("Color", "image", colors), ("Model", "text", rng.sample(MODELS, rng.choice([2, 3])))]
    else:
        props = [("Color", "image", colors), ("Size", "text", SIZES[: rng.choice([3, 4, 5])])]
    shipping = "Free" if rng.random() < 0.35 else "US $%.2f" % rng.choice([0.99, 1.49, 1.99, 2.50, 3.20])
    day = rng.randrange(8, 16)
    return Product(id=pid, title=title, store=store, price="US $%.2f" % price, orig="US $%.2f" % orig,
                   min_price=price, orig_min=orig, sold=sold, rating=rating, reviews=reviews,
                   positive=int(reviews * 0.96), keywords=keywords, shipping=shipping,
                   delivery="Jan %d - %d" % (day, day + rng.randrange(8, 14)),
                   stock="%d pieces available" % rng.choice([120, 560, 999, 2400, 8000]), brand=brand,
                   props=props, images=[_kf(rng) for _ in range(rng.choice([2, 3, 4]))],
                   video=("https://video.aliexpress-media.com/play/u/ae_sg_item/%s/p/1/e/6/t/10301/%s.mp4"
                          % (STORES[store].seller, rng.randrange(1100000000000, 1199999999999))
                          if rng.random() < 0.3 else None),
                   related=rng.sample(TAGS[props_kind], 2),
                   ranking=rng.sample(TAGS[props_kind], rng.choice([0, 1, 2])),
                   selling=rng.choice([[], ["top_selling"], ["topSelling_in_7days"], ["top_selling", "topSelling_in_7days"]]),
                   crumbs=crumbs)


def build():
    rng = random.Random(20240110)
    phone_crumbs = [("509", "cellphones-telecommunications", "Cellphones &amp; Telecommunications"),
                    ("200216959", "phone-bags-cases", "Phone Bags &amp; Cases")]
    blouse_crumbs = [("100003109", "women-clothing", "Women's Clothing"),
                     ("200001648", "blouses-shirts", "Blouses &amp; Shirts")]
    wh_crumbs = [("100003109", "women-clothing", "Women's Clothing"),
                 ("100003141", "hoodies-sweatshirts", "Hoodies &amp; Sweatshirts")]
    mh_crumbs = [("100003070", "men-clothing", "Men's Clothing"),
                 ("100003084", "hoodies-sweatshirts", "Hoodies &amp; Sweatshirts")]
    phone_stores = ["shield", "luxe", "city", "acme"]
    phones = [_demo(rng, t, phone_stores[i % 4], PHONE_KEYWORDS, phone_crumbs, "phone",
                    STORES[phone_stores[i % 4]].name.split()[0]) for i, t in enumerate(PHONE_TITLES)]
    blouses = [_demo(rng, t, ["bloom", "mode"][i % 2], BLOUSE_KEYWORDS, blouse_crumbs, "wear", "NoEnName_Null")
               for i, t in enumerate(BLOUSE_TITLES)]
    whoodies = [_demo(rng, t, ["bloom", "cozy"][i % 2], WHOODIE_KEYWORDS, wh_crumbs, "wear", "NoEnName_Null")
                for i, t in enumerate(WHOODIE_TITLES)]
    mhoodies = [_demo(rng, t, ["street", "cozy"][i % 2], MHOODIE_KEYWORDS, mh_crumbs, "wear", "NoEnName_Null")
                for i, t in enumerate(MHOODIE_TITLES)]
    unisex = _demo(rng, UNISEX_TITLE, "cozy", WHOODIE_KEYWORDS, wh_crumbs, "wear", "NoEnName_Null")
    return {"phones": phones, "blouses": blouses, "whoodies": whoodies, "mhoodies": mhoodies, "unisex": unisex}


# The product tools' pages: their pictures and video are on the fixture server itself, whose
# address the server puts in place of "{{fixture}}" when it serves the page.
MEDIA = "{{fixture}}/media/"
TOOLS = [
    Product(id=TOOLS_ID, title="Aluminium Phone Stand, Adjustable/Foldable (Silver) for Desk and Bed",
            store="city", price="US $5.80", orig="US $8.00", min_price=5.8, orig_min=8.0, sold="412",
            props=[("Color", "image", ["Silver", "Black"]), ("Size", "text", ["S", "M", "L"])],
            video=MEDIA + "moved-video.mp4",
            images=["St1a", "St2b", "St3c", "St4d", "St5e"],
            image_urls=[MEDIA + "pic-1.jpg", MEDIA + "pic-2.jpg", MEDIA + "alpha-3.png", MEDIA + "pic-4.jpg",
                        MEDIA + "pic-5.jpg"],
            desc_html=('<div class="detail-desc-decorate-richtext"><p>Sturdy&nbsp;aluminium stand.</p>\n'
                       '<img src="' + MEDIA + 'desc-1.jpg" alt="">\n<p>Folds flat for travel.</p>\n'
                       '<img src="' + MEDIA + 'desc-2.jpg" alt="">\n<img src="' + MEDIA + 'pic-1.jpg" alt="">\n'
                       '<img src="{{fixture}}/img/pb/badge.png" alt="">\n<img src="/kf/relative-desc.jpg" alt="">\n'
                       '<script>var descLoaded = true;</script><p>Package includes: 1 x stand.</p></div>'),
            related=["phone stand"], ranking=["desk stand"]),
    Product(id=TOOLS_BROKEN_ID, title="Broken Pictures Phone Holder", store="city", price="US $1.10",
            orig="US $2.20", min_price=1.1, orig_min=2.2, sold="7",
            images=["Sb1a", "Sb2b", "Sb3c", "Sb4d"],
            image_urls=[MEDIA + "pic-6.jpg", MEDIA + "corrupt.jpg", MEDIA + "missing.jpg", MEDIA + "moved-pic-7.jpg"],
            desc_html='<div class="detail-desc-decorate-richtext"><p>Text only.</p></div>',
            related=["phone holder"]),
]
