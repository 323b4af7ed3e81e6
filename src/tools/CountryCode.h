#pragma once

#include <QString>

// The code in a country text ("Name (CODE)", "Name (CODE) [n]"): after its last "(" up to the next
// ")", trimmed. Names may hold parentheses of their own ("Cocos (Keeling) Islands (CC)"); the code
// always comes last. A text without "(" is its own code.
QString CountryCodeOf(const QString& text);
