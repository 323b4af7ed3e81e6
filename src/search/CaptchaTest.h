#pragma once

#include <QString>

class MarkerText;

// Tests that tell whether a page read by a run shows the marketplace's captcha.

// True when the slider-captcha overlay is shown: the opening tag of the element with
// class="J_MIDDLEWARE_FRAME_WIDGET", or of "baxia-dialog auto", says "display: block;" (or
// without the blank) after the class. Letter case is ignored.
bool CheckCaptcha(const QString& s);
bool CheckCaptcha(const MarkerText& page);

// True when the page holds the punish page's address "/punish?" (letter case ignored).
bool HasPunishLink(const QString& s);

// Which test a run uses to recognise a captcha page: the search and More Data runs test for the
// overlay, the web-search and manual-link runs for the punish address.
enum class CaptchaKind {
    Overlay,
    PunishLink,
};

// The one test of a kind. The captcha window is opened and closed on the same test: the run that
// opens it hands its kind over, and the window's timer closes it only once this test turns false.
// (Opening on the punish address and closing on the overlay would let a punish page without the
// overlay open and close the window for ever.)
bool IsCaptchaPage(const QString& s, CaptchaKind kind);
