#pragma once

#include <QString>

#include <functional>

// Where a fetch that failed tells why. The windows pass ShowWarningMessage: the user sees the box
// at once, and the caller goes on with the fetch's empty text when it is closed.
using FetchFailureReport = std::function<void(const QString& text)>;
