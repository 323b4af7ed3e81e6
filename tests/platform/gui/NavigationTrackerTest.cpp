/*
 * Checks NavigationTracker, which pairs the navigations the program requests with what the browser
 * engine later reports (accepted, refused, finished or stopped). The tracker gives each navigation
 * a serial and exactly one completion. A table of step sequences is replayed through the tracker's
 * calls, and the completions returned are compared in order with an expected list. Afterwards
 * every serial handed out must be finished, with none left active. Two more tests check open
 * navigations, same-document and declined requests, and the key that matches addresses written
 * differently.
 */
#include "platform/gui/NavigationTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Kind = NavigationTracker::Kind;

// One call on the tracker: Request and RequestHtml announce a navigation, RequestHtml passing true
// as the second argument; the rest are the engine's reports, using url and kind where they apply.
struct Step {
    enum Op { Request, RequestHtml, Accept, Refuse, Finish, FinishFailed, Stop } op;
    const char* url = "";
    // Kind defaults to Requested; the cases set Redirect for redirects and Other for links.
    Kind kind = Kind::Requested;
};

struct Done {
    const char* url;
    bool ok;
    // Serials count up from 1 in the order navigations are first seen, so each expected serial
    // follows from the step order.
    quint64 serial;
};

struct TrackerCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Done> completions; // every completion, in the order they arise
};

const char* const A = "http://127.0.0.1:8000/a";
const char* const B = "http://127.0.0.1:8000/b";
const char* const L = "http://127.0.0.1:8000/link";

// Expected completions follow a few rules. A later navigation replaces an open one, which ends as
// failed, but a refused link leaves the load going. A redirect keeps its serial and reports the
// new address. A refused navigation ends as failed, and its later failed finish is dropped. An
// address matching no request goes to the oldest open one. For example, in the stop case, B was
// never started and ends at stop with serial 2, before A's failed finish ends serial 1.
const std::vector<TrackerCase> kCases = {
    {"plain load", {{Step::Request, A}, {Step::Accept, A}, {Step::Finish, A}}, {{A, true, 1}}},
    {"late finish of the earlier load stays with it",
     {{Step::Request, A},
      {Step::Accept, A},
      {Step::Request, B},
      {Step::Finish, A},
      {Step::Accept, B},
      {Step::Finish, B}},
     {{A, true, 1}, {B, true, 2}}},
    {"a load replaced while loading ends as failed",
     {{Step::Request, A}, {Step::Accept, A}, {Step::Request, B}, {Step::Accept, B}, {Step::Finish, B}},
     {{A, false, 1}, {B, true, 2}}},
    {"a request replaced before the engine started it ends as failed",
     {{Step::Request, A}, {Step::Request, B}, {Step::Accept, B}, {Step::Finish, B}},
     {{A, false, 1}, {B, true, 2}}},
    {"a redirect keeps the serial and reports where it ended",
     {{Step::Request, A}, {Step::Accept, A}, {Step::Accept, B, Kind::Redirect}, {Step::Finish, B}},
     {{B, true, 1}}},
    {"a link after the load gets a serial of its own",
     {{Step::Request, A},
      {Step::Accept, A},
      {Step::Finish, A},
      {Step::Accept, L, Kind::Other},
      {Step::Finish, L}},
     {{A, true, 1}, {L, true, 2}}},
    {"a link clicked while loading replaces the load",
     {{Step::Request, A}, {Step::Accept, A}, {Step::Accept, L, Kind::Other}, {Step::FinishFailed, L}},
     {{A, false, 1}, {L, false, 2}}},
    {"a refused request ends as failed and its stop is dropped",
     {{Step::Request, A}, {Step::Refuse, A}, {Step::FinishFailed, A}},
     {{A, false, 1}}},
    {"a refused link leaves the load going",
     {{Step::Request, A},
      {Step::Accept, A},
      {Step::Refuse, L, Kind::Other},
      {Step::FinishFailed, L},
      {Step::Finish, A}},
     {{A, true, 1}}},
    {"the stop of a link refused after the load is dropped",
     {{Step::Request, A},
      {Step::Accept, A},
      {Step::Finish, A},
      {Step::Refuse, L, Kind::Other},
      {Step::FinishFailed, L}},
     {{A, true, 1}}},
    {"a refused redirect ends its navigation",
     {{Step::Request, A}, {Step::Accept, A}, {Step::Refuse, B, Kind::Redirect}, {Step::FinishFailed, B}},
     {{A, false, 1}}},
    {"about:blank loads without being accepted",
     {{Step::Request, A}, {Step::Request, "about:blank"}, {Step::Finish, "about:blank"}},
     {{A, false, 1}, {"about:blank", true, 2}}},
    {"the engine writes the address its own way",
     {{Step::Request, B},
      {Step::Request, "http://127.0.0.1:8000/a b?q=x y"},
      {Step::Accept, "http://127.0.0.1:8000/a%20b?q=x%20y"},
      {Step::Finish, "http://127.0.0.1:8000/a%20b?q=x%20y"}},
     {{B, false, 1}, {"http://127.0.0.1:8000/a%20b?q=x%20y", true, 2}}},
    {"an address nothing matches goes to the oldest request",
     {{Step::Request, A}, {Step::Accept, "http://127.0.0.1:8000/elsewhere"}, {Step::Finish, A}},
     {{A, true, 1}}},
    {"an HTML text reports its base address",
     {{Step::RequestHtml, "about:blank"},
      {Step::Accept, "data:text/html;charset=UTF-8,%3Cp%3E"},
      {Step::Request, A},
      {Step::Accept, A},
      {Step::Finish, A}},
     {{"about:blank", false, 1}, {A, true, 2}}},
    {"a stopped HTML text reports its base address",
     {{Step::RequestHtml, "about:blank"},
      {Step::Accept, "data:text/html;charset=UTF-8,%3Cp%3E"},
      {Step::Request, A},
      {Step::FinishFailed, "data:text/html;charset=UTF-8,%3Cp%3E"},
      {Step::Accept, A},
      {Step::Finish, A}},
     {{"about:blank", false, 1}, {A, true, 2}}},
    {"stop ends the requests the engine never started",
     {{Step::Request, A}, {Step::Accept, A}, {Step::Request, B}, {Step::Stop}, {Step::FinishFailed, A}},
     {{B, false, 2}, {A, false, 1}}},
    {"a load nobody announced still gets a serial", {{Step::Finish, L}}, {{L, true, 1}}},
};

class NavigationTrackerCases : public ::testing::TestWithParam<TrackerCase> {};

// Each case replays its steps and collects the completions each call returns; request returns a
// serial rather than completions, so it adds none.
TEST_P(NavigationTrackerCases, EveryNavigationEndsOnceWithItsOwnSerial)
{
    const TrackerCase& c = GetParam();
    NavigationTracker t;
    QList<NavigationTracker::Completion> got;
    for (const Step& s : c.steps) {
        // An empty url gives an empty QUrl, which is all that Stop carries.
        const QUrl url(QString::fromUtf8(s.url));
        switch (s.op) {
        case Step::Request:
            t.request(url);
            break;
        case Step::RequestHtml:
            t.request(url, true);
            break;
        case Step::Accept:
            got += t.accepted(url, s.kind);
            break;
        case Step::Refuse:
            got += t.refused(url, s.kind);
            break;
        case Step::Finish:
        case Step::FinishFailed:
            // Finish and FinishFailed share one call, with the success flag taken from the op.
            got += t.finished(url, s.op == Step::Finish);
            break;
        case Step::Stop:
            got += t.stopped();
            break;
        }
    }
    QList<NavigationTracker::Completion> want;
    for (const Done& d : c.completions)
        want.append({QUrl(QString::fromUtf8(d.url)), d.ok, d.serial});
    EXPECT_EQ(got, want);
    // Whatever the sequence, every serial from 1 to the last handed out must be finished, and none
    // may stay active.
    for (quint64 s = 1; s <= t.lastSerial(); ++s)
        EXPECT_TRUE(t.isFinished(s)) << "serial " << s;
    EXPECT_EQ(t.activeSerial(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sequences, NavigationTrackerCases, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) {
                             std::string n = testInfo.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(NavigationTracker, OpenNavigationsAreNotFinished)
{
    NavigationTracker t;
    // request returns the new serial at once, and that serial stays unfinished until the engine
    // reports an end.
    const quint64 a = t.request(QUrl(QString::fromUtf8(A)));
    EXPECT_FALSE(t.isFinished(a));
    t.accepted(QUrl(QString::fromUtf8(A)), Kind::Requested);
    EXPECT_EQ(t.activeSerial(), a);
    EXPECT_FALSE(t.isFinished(a));
    // 0 is never a serial, and a serial not yet handed out counts as unfinished.
    EXPECT_FALSE(t.isFinished(0));
    EXPECT_FALSE(t.isFinished(a + 1));
    // A same-document request, here a fragment of the active page, completes at once as a success
    // with its own serial and leaves the active navigation unchanged.
    const NavigationTracker::Completion same =
        t.requestSameDocument(QUrl(QStringLiteral("http://127.0.0.1:8000/a#x")));
    EXPECT_TRUE(same.ok);
    EXPECT_TRUE(t.isFinished(same.serial));
    EXPECT_EQ(t.activeSerial(), a);
    // A declined request completes at once as failed.
    const NavigationTracker::Completion declined = t.requestDeclined(QUrl(QString::fromUtf8(B)));
    EXPECT_FALSE(declined.ok);
    EXPECT_TRUE(t.isFinished(declined.serial));
}

TEST(NavigationTracker, ComparableKeyIgnoresHowTheAddressIsWritten)
{
    // The key ignores percent-encoding, a default port, the case of scheme and host, a fragment
    // and an empty path, but keeps the query, so q=1 and q=2 differ.
    const QString key =
        NavigationTracker::comparableKey(QUrl(QStringLiteral("http://127.0.0.1:80/a%20b?q=x%20y#top")));
    EXPECT_EQ(NavigationTracker::comparableKey(QUrl(QStringLiteral("HTTP://127.0.0.1/a b?q=x y"))), key);
    EXPECT_EQ(NavigationTracker::comparableKey(QUrl(QStringLiteral("https://Example.TEST"))),
              NavigationTracker::comparableKey(QUrl(QStringLiteral("https://example.test:443/"))));
    EXPECT_NE(NavigationTracker::comparableKey(QUrl(QStringLiteral("http://127.0.0.1/a?q=1"))),
              NavigationTracker::comparableKey(QUrl(QStringLiteral("http://127.0.0.1/a?q=2"))));
}
} // namespace
