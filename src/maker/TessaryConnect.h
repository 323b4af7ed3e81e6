#pragma once

#include <QString>

// Fetches one text from the maker's server: the body of a successful answer, or "ERROR" when
// neither the first try nor the fall-back gets one. Never throws.
QString TessaryConnect(const QString& URL);

// The address TessaryConnect fetches: every "http://" (any case) becomes "https://" when the address
// holds "http://", except on the maker's server that the settings name with plain http (a test server).
QString TessaryUrl(const QString& URL);
