/*
 * Decides whether a page shows the captcha by plain marker searches over MarkerText. For the
 * overlay, the opening tag that holds either widget marker must carry a display-block style after
 * the marker. For the punish kind, the page only has to contain the punish address.
 */
#include "search/CaptchaTest.h"

#include "search/MarkerText.h"

namespace {
// The rest of the opening tag that holds the marker shows the element.
bool shownAfter(const MarkerText& page, QStringView marker)
{
    // Works on a copy because page is const and is searched again for the second marker.
    MarkerText tag = page;
    if (!tag.tryCutThrough(marker))
        return false;
    tag.keepBefore(u">");
    return tag.contains(u"display: block;") || tag.contains(u"display:block;");
}
} // namespace

bool CheckCaptcha(const QString& s)
{
    return CheckCaptcha(MarkerText(s));
}

bool CheckCaptcha(const MarkerText& page)
{
    bool result = false;
    if (shownAfter(page, u"class=\"j_middleware_frame_widget\""))
        result = true;
    if (shownAfter(page, u"baxia-dialog auto"))
        result = true;
    return result;
}

bool HasPunishLink(const QString& s)
{
    return MarkerText(s).contains(u"/punish?");
}

bool IsCaptchaPage(const QString& s, CaptchaKind kind)
{
    switch (kind) {
    case CaptchaKind::PunishLink:
        return HasPunishLink(s);
    case CaptchaKind::Overlay:
        break;
    }
    // Overlay reaches this line, as does any kind value outside the listed ones.
    return CheckCaptcha(s);
}
