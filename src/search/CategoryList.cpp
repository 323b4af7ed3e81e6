/*
 * Builds and reads category lines. A line is TABs for its depth, then the name, then two hidden
 * parts, each between "<Z>" and "</Z>": the id first, then the desktop category-page address.
 * DefaultCategoryLines turns each table row into such a line through CategoryPageAddress (host, id
 * and a slug of the name) and MakeCategoryLine. The readers find the parts again by the positions
 * of the markers and of "<" and ">". The view-address builders take the id and page name back out
 * of the stored address through categoryPath, so they depend on the address part being laid out as
 * CategoryPageAddress writes it.
 */
#include "search/CategoryList.h"

#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"

#include <iterator>

namespace {
// One row of the table; its depth becomes that many leading TABs in the line, 0 for a top-level
// category and 1 for the sub-categories listed after it.
struct CategoryDef {
    int depth;
    // A UTF-16 literal, so names such as "360° Video Cameras & Accessories" keep their non-ASCII
    // letters through QString::fromUtf16.
    const char16_t* name;
    // A null id still yields a line, built on kPlaceholderCategoryId instead, so such rows are
    // listed but can be told apart by IsPlaceholderCategoryId.
    const char* id; // nullptr: the marketplace's id is not known (placeholder)
};

// The top-level categories with their sub-categories, in list order. Sub-category ids are the
// marketplace's own, gathered from public category lists; five are not known. Where each id comes
// from is listed in tests/fixtures/categories/category-ids.tsv, which the tests hold this table to.
const CategoryDef kCategories[] = {
    {0, u"Women's Clothing", "100003109"},
    {1, u"Dresses", "200003482"},
    {1, u"Blouses & Shirts", "200001648"},
    {1, u"Hoodies & Sweatshirts", "100003141"},
    {1, u"Sweaters", "200000783"},
    {1, u"Jackets & Coats", "200000775"},
    {1, u"Bottoms", "200118010"},
    {1, u"Rompers", "200215341"},
    {1, u"Tops & Tees", "200000785"},
    {1, u"Jumpsuits", "200001092"},
    {1, u"Bodysuits", "200215336"},
    {1, u"Suits & Sets", "200000782"},
    {0, u"Men's Clothing", "100003070"},
    {1, u"Hoodies & Sweatshirts", "100003084"},
    {1, u"Tops & Tees", "200000707"},
    {1, u"Jackets & Coats", "200000662"},
    {1, u"Pants", "200118008"},
    {1, u"Shirts", "200000668"},
    {1, u"Jeans", "100003086"},
    {1, u"Sweaters", "200000701"},
    {1, u"Suits & Blazers", "200000692"},
    {1, u"Casual Shorts", "100003088"},
    {1, u"Men's Sets", "200216733"},
    {1, u"Board Shorts", "200000709"},
    {0, u"Cellphones & Telecommunications", "509"},
    {1, u"Mobile Phones", "5090301"},
    {1, u"Phone Bags & Cases", "200216959"},
    {1, u"Power Bank", "200003132"},
    {1, u"Mobile Phone Accessories", "200084017"},
    {1, u"Mobile Phone Parts", "200086021"},
    {1, u"Communication Equipments", "200126001"},
    {1, u"Walkie Talkie", "50906"},
    {1, u"Walkie Talkie Parts & Accessories", "205668006"},
    {0, u"Computer & Office", "7"},
    {1, u"Office Electronics", "200004720"},
    {1, u"Computer Components", "200002319"},
    {1, u"Tablet Accessories", "200002361"},
    {1, u"Computer Peripherals", "200002342"},
    {1, u"External Storage", nullptr /* placeholder */},
    {1, u"Networking", "200002320"},
    {1, u"Memory Cards & SSD", "200215304"},
    {1, u"Mini PC", "70803003"},
    {1, u"Demo Board & Accessories", "200216762"},
    {1, u"Industrial Computer & Accessories", "100005089"},
    {1, u"Computer Cleaners", "708022"},
    {1, u"Laptops", "702"},
    {1, u"Laptop Accessories", "100005063"},
    {1, u"Gaming Laptops", "200216551"},
    {1, u"Office Software", "205342002"},
    {1, u"Desktops", "200216675"},
    {1, u"Servers", "703"},
    {1, u"Tablets", "200216621"},
    {1, u"Computer Cables & Connectors", "200216562"},
    {0, u"Consumer Electronics", "44"},
    {1, u"Camera & Photo", "200002395"},
    {1, u"Portable Audio & Video", "200002398"},
    {1, u"Home Audio & Video", "200002397"},
    {1, u"Smart Electronics", "200010196"},
    {1, u"Accessories & Parts", "200002394"},
    {1, u"Electronic Cigarettes", "200005280"},
    {1, u"Video Games", "200002396"},
    {1, u"Earphones & Headphones", "200216623"},
    {1, u"Wearable Devices", "200084019"},
    {1, u"VR/AR Devices", "200215272"},
    {1, u"Sports & Action Video Cameras", "200216648"},
    {1, u"360° Video Cameras & Accessories", "200216592"},
    {1, u"Home Electronic Accessories", "200216598"},
    {1, u"Speakers", "200217534"},
    {1, u"Robot", "200217794"},
    {1, u"HIFI Devices", "200217800"},
    {1, u"Live Equipment", "200218521"},
    {1, u"Power Source", "200218547"},
    {0, u"Jewelry & Accessories", "1509"},
    {1, u"Fine Jewelry", "200188001"},
    {1, u"Necklaces & Pendants", "200000109"},
    {1, u"Earrings", "200000139"},
    {1, u"Rings", "100006749"},
    {1, u"Bracelets & Bangles", "200000097"},
    {1, u"Jewelry Sets & More", "200132001"},
    {1, u"Beads & Jewelry Making", "200154003"},
    {1, u"Wedding & Engagement Jewelry", "200000161"},
    {0, u"Home & Garden", "15"},
    {1, u"Kitchen,Dining & Bar", "200002086"},
    {1, u"Home Decor", "3710"},
    {1, u"Home Textile", "405"},
    {1, u"Arts,Crafts & Sewing", "200154001"},
    {1, u"Festive & Party Supplies", "100002992"},
    {1, u"Home Storage & Organization", "1541"},
    {1, u"Bathroom Products", "100004814"},
    {1, u"Household Cleaning", "200003136"},
    {1, u"Pet Products", "100006206"},
    {1, u"Garden Supplies", "125"},
    {1, u"Household Merchandises", "200215281"},
    {0, u"Luggage & Bags", "1524"},
    {1, u"Women's Bags", "200010063"},
    {1, u"Men's Bags", "200010057"},
    {1, u"Backpacks", "152401"},
    {1, u"Wallets", "152405"},
    {1, u"Kids & Baby's Bags", "200066014"},
    {1, u"Luggage & Travel Bags", "152404"},
    {1, u"Functional Bags", "200068019"},
    {1, u"Coin Purses & Holders", "3803"},
    {1, u"Bag Parts & Accessories", "152409"},
    {0, u"Shoes", "322"},
    {1, u"Women's Shoes", "100001606"},
    {1, u"Women's Flats", "200002155"},
    {1, u"Women's Pumps", "200002161"},
    {1, u"Men's Shoes", "100001615"},
    {1, u"Men's Casual Shoes", "200002136"},
    {1, u"Women's Vulcanize Shoes", "200002164"},
    {1, u"Men's Vulcanize Shoes", "200002253"},
    {1, u"Women's Boots", "200216407"},
    {1, u"Men's Boots", "200216391"},
    {1, u"Shoe Accessories", "200002124"},
    {0, u"Mother & Kids", "1501"},
    {1, u"Girls' Baby Clothing", "200000567"},
    {1, u"Boys' Baby Clothing", "200000528"},
    {1, u"Girls' Clothing", "100003199"},
    {1, u"Boys' Clothing", "100003186"},
    {1, u"Baby Shoes", "200002101"},
    {1, u"Children's Shoes", "32212"},
    {1, u"Baby Care", "100001118"},
    {1, u"Activity & Gear", "200003594"},
    {1, u"Safety Equipment", "200003592"},
    {1, u"Baby Bedding", "100002964"},
    {1, u"Feeding", "200003595"},
    {1, u"Matching Family Outfits", "200166001"},
    {1, u"Toilet Training", "200217567"},
    {1, u"Pregnancy & Maternity", "200217581"},
    {1, u"Baby Souvenirs", "200217580"},
    {1, u"Baby Furniture", "200217573"},
    {1, u"Baby Food", "200218586"},
    {0, u"Sports & Entertainment", "18"},
    {1, u"Sports Clothing", "200001095"},
    {1, u"Sneakers", "200005276"},
    {1, u"Cycling", "200003570"},
    {1, u"Fishing", "100005444"},
    {1, u"Camping & Hiking", "100005433"},
    {1, u"Swimming", "200001115"},
    {1, u"Musical Instruments", "100005383"},
    {1, u"Hunting", "100005471"},
    {1, u"Fitness & Body Building", "100005259"},
    {1, u"Water Sports", "100005575"},
    {1, u"Team Sports", "200094001"},
    {1, u"Racquet Sports", "200005059"},
    {1, u"Golf", "100005322"},
    {1, u"Running", "200005156"},
    {1, u"Shooting", "100005479"},
    {1, u"Skiing & Snowboarding", "100005599"},
    {1, u"Sports Accessories", "200214370"},
    {1, u"Roller Skates, Skateboards & Scooters", "200005143"},
    {1, u"Horse Racing", "100005460"},
    {1, u"Bowling", "200005102"},
    {1, u"Entertainment", "200005101"},
    {1, u"Other Sports & Entertainment", "100005663"},
    {1, u"Sports Bags", "200217620"},
    {0, u"Beauty & Health", "66"},
    {1, u"Nails Art & Tools", "200002547"},
    {1, u"Makeup", "660103"},
    {1, u"Health Care", "200002496"},
    {1, u"Skin Care", "3306"},
    {1, u"Hair Care & Styling", "200002458"},
    {1, u"Shaving & Hair Removal", "660302"},
    {1, u"Sex Products", "200003045"},
    {1, u"Beauty Essentials", "200074001"},
    {1, u"Tattoo & Body Art", "200003551"},
    {1, u"Bath & Shower", "200002444"},
    {1, u"Fragrances & Deodorants", "200002454"},
    {1, u"Oral Hygiene", "3305"},
    {1, u"Sanitary Paper", "1513"},
    {1, u"Tools & Accessories", "200002569"},
    {1, u"Men's Grooming", "201902009"},
    {1, u"Skin Care Tool", nullptr /* placeholder */},
    {1, u"Special Categories", nullptr /* placeholder */},
    {1, u"Skin Care Tools", "205778203"},
    {0, u"Watches", "1511"},
    {1, u"Men's Watches", "200214006"},
    {1, u"Women's Watches", "200214036"},
    {1, u"Lover's Watches", "200214047"},
    {1, u"Children's Watches", "200214043"},
    {1, u"Pocket & Fob Watches", "361120"},
    {1, u"Watch Accessories", "200000084"},
    {1, u"Women's Bracelet Watches", "200214074"},
    {0, u"Toys & Hobbies", "26"},
    {1, u"Dolls & Stuffed Toys", "200003225"},
    {1, u"Remote Control Toys", "200002639"},
    {1, u"Classic Toys", "100001626"},
    {1, u"Learning & Education", "100001625"},
    {1, u"Outdoor Fun & Sports", "100001623"},
    {1, u"Action & Toy Figures", "206086301"},
    {1, u"Model Building", "200002633"},
    {1, u"Diecasts & Toy Vehicles", "100001663"},
    {1, u"Baby & Toddler Toys", "100001622"},
    {1, u"Electronic Toys", "100001629"},
    {1, u"Puzzles & Games", "200003226"},
    {1, u"Novelty & Gag Toys", "200002636"},
    {1, u"Stress Relief Toy", "200216936"},
    {1, u"Building & Construction Toys", "200218269"},
    {1, u"Kid's Party", "200218291"},
    {1, u"Hobby & Collectibles", "200218343"},
    {1, u"High Tech Toys", "200218333"},
    {1, u"Arts & Crafts, DIY toys", "200218357"},
    {1, u"Stuffed Animals & Plush", "200218367"},
    {1, u"Popular Toys", "200218404"},
    {1, u"Pretend Play", "100001624"},
    {1, u"Pools & Water Fun", "200218444"},
    {0, u"Weddings & Events", "100003235"},
    {1, u"Wedding Dresses", "100003269"},
    {1, u"Evening Dresses", "100005792"},
    {1, u"Prom Dresses", "100005791"},
    {1, u"Wedding Party Dress", "200001520"},
    {1, u"Wedding Accessories", "100005624"},
    {1, u"Celebrity-Inspired Dresses", "200001553"},
    {1, u"Cocktail Dresses", "100005790"},
    {1, u"Homecoming Dresses", "200001554"},
    {1, u"Bridesmaid Dresses", "100003270"},
    {1, u"Mother of the Bride Dresses", "100005823"},
    {1, u"Quinceanera Dresses", "200001556"},
    {1, u"Dresses under $80", "201932007"},
    {0, u"Novelty & Special Use", "200000875"},
    {1, u"Costumes & Accessories", "200001270"},
    {1, u"Exotic Apparel", "200001271"},
    {1, u"Stage & Dance Wear", "100003240"},
    {1, u"Traditional & Cultural Wear", "200001096"},
    {1, u"Work Wear & Uniforms", "200001355"},
    {0, u"Automobiles & Motorcycles", "34"},
    {1, u"Car Lights", "200216084"},
    {1, u"Auto Replacement Parts", "200000191"},
    {1, u"Car Electronics", "200000369"},
    {1, u"Interior Accessories", "200004619"},
    {1, u"Car Repair Tools", "200216017"},
    {1, u"Motorcycle Accessories & Parts", "200000408"},
    {1, u"Exterior Accessories", "200004620"},
    {1, u"Car Wash & Maintenance", "200217078"},
    {1, u"ATV,RV,Boat & Other Vehicle", "200214451"},
    {1, u"Travel & Roadway Product", "200217080"},
    {0, u"Lights & Lighting", "39"},
    {1, u"Lamps & Shades", "200214033"},
    {1, u"Ceiling Lights & Fans", "1504"},
    {1, u"Light Bulbs", "150402"},
    {1, u"LED Lighting", "390501"},
    {1, u"Outdoor Lighting", "150401"},
    {1, u"LED Lamps", "200003575"},
    {1, u"Portable Lighting", "390503"},
    {1, u"Commercial Lighting", "200003009"},
    {1, u"Night Lights", "39050508"},
    {1, u"Book Lights", "39050501"},
    {1, u"Professional Lighting", "200003210"},
    {1, u"Novelty Lighting", "200002283"},
    {1, u"Holiday Lighting", "200216091"},
    {1, u"Lighting Accessories", "530"},
    {1, u"Under Cabinet Lights", "200217706"},
    {1, u"Special Engineering Lighting", "200217736"},
    {1, u"Vanity Lights", "201976010"},
    {0, u"Furniture", "1503"},
    {1, u"Home Furniture", "150303"},
    {1, u"Office Furniture", "150304"},
    {1, u"Children Furniture", "100001203"},
    {1, u"Outdoor Furniture", "150302"},
    {1, u"Commercial Furniture", "150301"},
    {1, u"CafÉ Furniture", "200216366"},
    {1, u"Bar Furniture", "100001146"},
    {1, u"Furniture Accessories", "3712"},
    {1, u"Furniture Parts", "3708"},
    {0, u"Electronic Components & Supplies", "502"},
    {1, u"Active Components", "4001"},
    {1, u"EL Products", "150412"},
    {1, u"Electronic Accessories & Supplies", "4003"},
    {1, u"Electronic Data Systems", "504"},
    {1, u"Electronic Signs", "150407"},
    {1, u"Electronics Production Machinery", "4002"},
    {1, u"Electronics Stocks", "515"},
    {1, u"Optoelectronic Displays", "4004"},
    {1, u"Other Electronic Components", "4099"},
    {1, u"Passive Components", "4005"},
    {0, u"Office & School Supplies", "21"},
    {1, u"Pens, Pencils & Writing Supplies", "200003196"},
    {1, u"Notebooks & Writing Pads", "100003745"},
    {1, u"School & Educational Supplies", "100005094"},
    {1, u"Painting Supplies", "211111"},
    {1, u"Tapes, Adhesives & Fasteners", "100003836"},
    {1, u"Stationery Stickers", nullptr /* placeholder */},
    {1, u"Desk Accessories & Organizer", "211106"},
    {1, u"Office Binding Supplies", "100003809"},
    {1, u"Labels, Indexes & Stamps", "200003197"},
    {1, u"Paper", "2112"},
    {1, u"Calendars, Planners & Cards", "200003198"},
    {1, u"Cutting Supplies", "100003819"},
    {1, u"Books", "2202"},
    {1, u"Presentation Boards", "212002"},
    {1, u"Filing Products", "100003804"},
    {1, u"Mail & Shipping Supplies", "200003238"},
    {0, u"Home Appliances", "6"},
    {1, u"Kitchen Appliances", "100000011"},
    {1, u"Household Appliances", "200214052"},
    {1, u"Personal Care Appliances", "200214073"},
    {1, u"Major Appliances", "200217594"},
    {1, u"Commercial Appliances", "200217027"},
    {1, u"Home Appliance Parts", "100000016"},
    {0, u"Home Improvement", "13"},
    {1, u"Lights & Lighting", "39"},
    {1, u"Home Appliances", "6"},
    {1, u"Bathroom Fixtures", "100006479"},
    {1, u"Kitchen Fixtures", "200215252"},
    {1, u"Hardware", "42"},
    {1, u"Electrical Equipments & Supplies", "5"},
    {1, u"Building Supplies", "200003230"},
    {1, u"Painting Supplies & Wall Treatments", "200217241"},
    {1, u"Plumbing", "200217293"},
    {1, u"Family Intelligence System", "200217718"},
    {0, u"Security & Protection", "30"},
    {1, u"Video Surveillance", "3011"},
    {1, u"Security Alarm", "200215432"},
    {1, u"Access Control", "3030"},
    {1, u"Workplace Safety Supplies", "3007"},
    {1, u"Door Intercom", "200215419"},
    {1, u"Self Defense Supplies", "3019"},
    {1, u"Smart Card System", "200215424"},
    {1, u"Building Automation", "200215427"},
    {1, u"Fire Protection", "3009"},
    {1, u"Emergency Kits", "200003251"},
    {1, u"Roadway Safety", "200216744"},
    {1, u"Safes", "3012"},
    {1, u"Lightning Protection", "300912"},
    {1, u"Transmission & Cables", "200216754"},
    {1, u"Security Inspection Device", "205676017"},
    {1, u"IoT Devices", "205662015"},
    {1, u"Public Broadcasting", "205718021"},
    {0, u"Tools", "1420"},
    {1, u"Measurement & Analysis Instruments", "1537"},
    {1, u"Machine Tools & Accessories", "100006799"},
    {1, u"Hand Tools", "142003"},
    {1, u"Power Tools", "1417"},
    {1, u"Hand & Power Tool Accessories", "200218051"},
    {1, u"Welding & Soldering Supplies", "1427"},
    {1, u"Welding Equipment", "1440"},
    {1, u"Woodworking Machinery & Parts", "1431"},
    {1, u"Tool Organizers", "100006925"},
    {1, u"Garden Tools", "12503"},
    {1, u"Tool Sets", "100006919"},
    {1, u"Abrasives", "1428"},
    {1, u"Abrasive Tools", "4204"},
    {1, u"Construction Tools", "142016"},
    {1, u"Tool Parts", "142001"},
    {1, u"Riveter Guns", "200216862"},
    {1, u"Lifting Tools & Accessories", "200218021"},
    {0, u"Hair Extensions & Wigs", "200002489"},
    {1, u"Human Hair Weaves", "200218141"},
    {1, u"Lace Wigs", "200004346"},
    {1, u"Hair Extensions", "200217614"},
    {1, u"Salon Hair Supply Chain", "200217696"},
    {1, u"Synthetic Wigs", "200217666"},
    {1, u"Hair Braids", "200217671"},
    {1, u"Synthetic Extensions", "200217672"},
    {1, u"Hair Pieces", "200004940"},
    {1, u"Tools & Accessories", nullptr /* placeholder */},
    {0, u"Apparel Accessories", "205776616"},
    {1, u"Women's Glasses", "200000741"},
    {1, u"Women's Hats", "200000769"},
    {1, u"Women's Scarves", "200000743"},
    {1, u"Women's Hair Accessories", "200001996"},
    {1, u"Women's Gloves", "200000732"},
    {1, u"Women's Belts", "200003450"},
    {1, u"Women's Accessories", "200000724"},
    {1, u"Men's Glasses", "200000617"},
    {1, u"Men's Hats", "200000625"},
    {1, u"Men's Scarves", "200000613"},
    {1, u"Men's Belts", "200000600"},
    {1, u"Men's Gloves", "200000609"},
    {1, u"Men's Ties & Handkerchiefs", "200000601"},
    {1, u"Men's Accessories", "200000599"},
    {1, u"Girl's Accessories", "205778115"},
    {1, u"Boy's Accessories", "205780114"},
    {0, u"Underwear & Sleepwears", "205779615"},
    {1, u"Women's Intimates", "200000773"},
    {1, u"Women's Sleepwears", "200000777"},
    {1, u"Women's Socks & Hosiery", "200000781"},
    {1, u"Men's Underwear", "200000708"},
    {1, u"Men's Socks", "200003491"},
    {1, u"Men's Sleep & Lounge", "200000673"},
    {1, u"women's panties", "205780509"},
};

// Every built line holds exactly two of these pairs, the id first and the address second, and the
// readers below count on that order.
const QString kZ = QStringLiteral("<Z>");
const QString kZEnd = QStringLiteral("</Z>");
// Kept lower-case because categoryPath matches it against a LowerAscii copy of the address; with
// an upper-case letter it would never be found.
const QString kCategoryPath = QStringLiteral("/category/");

// The "/category/<id>/<page>" path of the line's address (first "/category/", case ignored),
// without query or fragment.
struct CategoryPath {
    // The text between "/category/" and the next "/", trimmed; empty when the address holds no
    // "/category/".
    QString id;
    // Everything after that slash, not trimmed, e.g. "dresses.html"; empty when no slash follows
    // the id.
    QString page;
};

// Example: for "\tDresses<Z>200003482</Z><Z><host>/category/200003482/dresses.html?x=1</Z>" the
// address is cut after "/category/" to "200003482/dresses.html?x=1", then at "?" to
// "200003482/dresses.html", giving id "200003482" and page "dresses.html". Any host in the address
// is accepted; only the path after the first "/category/" is read.
CategoryPath categoryPath(const QString& line)
{
    const QString address = CategoryAddressOf(line);
    // The position found in the lowered copy is used on address itself, so "/Category/" matches as
    // well.
    const qsizetype at = LowerAscii(address).indexOf(kCategoryPath);
    if (at < 0)
        return {};
    QString rest = address.mid(at + kCategoryPath.size());
    // Cutting at each stop in turn leaves the text before whichever of "?" and "#" comes first.
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype cut = rest.indexOf(stop);
        if (cut >= 0)
            rest.truncate(cut);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    // With no slash the whole rest is the id and page stays empty, which makes
    // CategoryPageViewAddress give "" while BestSellerViewAddress still works.
    if (slash < 0)
        return {rest.trimmed(), {}};
    return {rest.left(slash).trimmed(), rest.mid(slash + 1)};
}
} // namespace

// An exact, case-sensitive comparison with the id that DefaultCategoryLines writes for rows
// without a known id.
bool IsPlaceholderCategoryId(const QString& id)
{
    return id == QLatin1String(kPlaceholderCategoryId);
}

QStringList DefaultCategoryLines()
{
    QStringList lines;
    // One slot more than the table for the leading "All" line.
    lines.reserve(int(std::size(kCategories)) + 1);
    // "All" carries no hidden parts, so CategoryIdOf, CategoryAddressOf and both view addresses
    // give "" for it.
    lines << QStringLiteral("All");
    for (const CategoryDef& def : kCategories) {
        const QString name = QString::fromUtf16(def.name);
        // A row without a known id still gets a full line and address, both built on the
        // placeholder id.
        const QString id = QLatin1String(def.id ? def.id : kPlaceholderCategoryId);
        // Example: the row {1, "Dresses", "200003482"} becomes
        // "\tDresses<Z>200003482</Z><Z><host>/category/200003482/dresses.html</Z>".
        lines << MakeCategoryLine(def.depth, name, id, CategoryPageAddress(id, name));
    }
    return lines;
}

// Keeps the runs of a-z and 0-9 and joins them with single hyphens. Example: "Kitchen,Dining &
// Bar" gives "kitchen-dining-bar", and "CafÉ Furniture" lowers to "café furniture" and gives
// "caf-furniture", because the é is not kept.
QString CategorySlug(const QString& name)
{
    // Dropping every "'s" first turns "Men's Bags" into "men bags", giving "men-bags" rather than
    // "men-s-bags"; this runs after toLower, so an upper-case "'S" is removed as well.
    const QString lower = name.toLower().remove(QStringLiteral("'s"));
    QString slug;
    bool gap = false;
    for (const QChar c : lower) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        // Any other character (blank, punctuation, a non-ASCII letter) only marks a gap and is
        // never written.
        if (!keep) {
            gap = true;
            continue;
        }
        // A hyphen is written only before a kept character and never first, so leading and
        // trailing separators leave no hyphen and a run of them gives one.
        if (gap && !slug.isEmpty())
            slug += QLatin1Char('-');
        gap = false;
        slug += c;
    }
    return slug;
}

// The id goes in as given, without encoding, and the page name is the slug plus ".html";
// CategoryPageViewAddress later takes this path apart again.
QString CategoryPageAddress(const QString& id, const QString& name)
{
    return Hosts::value(Hosts::Desktop) + kCategoryPath + id + QLatin1Char('/') + CategorySlug(name) +
           QStringLiteral(".html");
}

// A negative depth counts as 0. The readers end the id and the address at the next "<", so neither
// may contain one if it is to come back whole.
QString MakeCategoryLine(int depth, const QString& name, const QString& id, const QString& address)
{
    return QString(qMax(depth, 0), QLatin1Char('\t')) + name + kZ + id + kZEnd + kZ + address + kZEnd;
}

// Gives the text between the first ">" and the next "<", or the rest of the line when no "<"
// follows. In a line without tags in its name, these are the ">" ending the first "<Z>" and the
// "<" of its "</Z>", e.g. "Dresses<Z>200003482</Z>..." gives "200003482". A line without ">" gives
// "".
QString CategoryIdOf(const QString& line)
{
    const qsizetype open = line.indexOf(QLatin1Char('>'));
    if (open < 0)
        return {};
    const qsizetype close = line.indexOf(QLatin1Char('<'), open + 1);
    return close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
}

// Gives everything before the first "<Z>", or the whole line when there is none, with "<b>" and
// "</b>" replaced by nothing and the result passed through TrimLowAscii.
QString CategoryNameOf(const QString& line)
{
    const qsizetype z = line.indexOf(kZ);
    QString name = z < 0 ? line : line.left(z);
    name = myReplace(myReplace(name, QStringLiteral("<b>"), QString()), QStringLiteral("</b>"), QString());
    return TrimLowAscii(name);
}

// The second hidden part: from after the second "<Z>" up to the next "<" (normally that of
// "</Z>"), or to the line's end. A line with fewer than two "<Z>" gives "".
QString CategoryAddressOf(const QString& line)
{
    const qsizetype first = line.indexOf(kZ);
    if (first < 0)
        return {};
    // The search starts after the first marker so the same "<Z>" is not found twice.
    const qsizetype second = line.indexOf(kZ, first + kZ.size());
    if (second < 0)
        return {};
    const qsizetype start = second + kZ.size();
    const qsizetype end = line.indexOf(QLatin1Char('<'), start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

// Keeps the text outside each "<Z>"…"</Z>" pair, in order, then removes "<b>" and "</b>". Example:
// "\t<b>Dresses</b><Z>1</Z><Z>a</Z>" gives "\tDresses". Unlike CategoryNameOf, the result is not
// trimmed, so depth TABs stay.
QString CategoryVisibleText(const QString& line)
{
    QString text;
    qsizetype at = 0;
    for (;;) {
        const qsizetype z = line.indexOf(kZ, at);
        if (z < 0) {
            text += line.mid(at);
            break;
        }
        text += line.mid(at, z - at);
        const qsizetype end = line.indexOf(kZEnd, z + kZ.size());
        if (end < 0)
            break; // an unclosed hidden part hides the rest
        // Reading resumes after "</Z>", so text between or after the pairs is shown too.
        at = end + kZEnd.size();
    }
    return myReplace(myReplace(text, QStringLiteral("<b>"), QString()), QStringLiteral("</b>"), QString());
}

// True only when a "<b>" (case ignored) is followed by a "</b>" with at least one character
// between them. Example: "<b></b>" finds "</b>" at open + 3 and gives false, "<b>x</b>" gives
// true, and a "<b>" never closed gives false.
bool CategoryTextIsBold(const QString& line)
{
    const QString lower = LowerAscii(line);
    const qsizetype open = lower.indexOf(QStringLiteral("<b>"));
    return open >= 0 && lower.indexOf(QStringLiteral("</b>"), open) > open + 3;
}

// A search-page address on the desktop host for the line's category id, with the fixed query shown
// and the id passed through MyURLEncode. It gives "" when the line's address holds no "/category/"
// or an empty id there. Only the id of the stored address is used, never its host.
QString BestSellerViewAddress(const QString& line)
{
    const CategoryPath path = categoryPath(line);
    if (path.id.isEmpty())
        return {};
    return Hosts::value(Hosts::Desktop) +
           QStringLiteral("/wholesale?site=glo&g=y&SortType=total_tranpro_desc&CatId=") +
           MyURLEncode(path.id);
}

// Rebuilds the category page on the desktop host from the id and page of the stored address, each
// passed through MyURLEncode, with the same sort query. Any query or fragment of the stored
// address is already cut away by categoryPath.
QString CategoryPageViewAddress(const QString& line)
{
    const CategoryPath path = categoryPath(line);
    // Both parts are needed. An address ending right after the id (no "/" after it) gives "", even
    // though BestSellerViewAddress still gives an address for it.
    if (path.id.isEmpty() || path.page.isEmpty())
        return {};
    return Hosts::value(Hosts::Desktop) + kCategoryPath + MyURLEncode(path.id) + QLatin1Char('/') +
           MyURLEncode(path.page) + QStringLiteral("?site=glo&SortType=total_tranpro_desc");
}
