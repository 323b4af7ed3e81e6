#pragma once

#include <QString>
#include <QStringList>

// Small text routines shared by every window, engine and file writer.
//
// Positions count from 1; 0 means "not found". Searches count case unless a routine says
// otherwise. Where a routine lower-cases to ignore case it maps A-Z only (LowerAscii), so
// positions found in the lower-cased copy hold in the original text.

// Removes leading and trailing characters with codes 0 to 32 (not U+00A0, unlike QString::trimmed).
QString TrimLowAscii(const QString& text);
// Maps A-Z to a-z; every other character stays.
QString LowerAscii(const QString& text);
// 1-based position of the first occurrence of part in text at or after position from; 0 when
// none. Case counts.
int PosText(const QString& part, const QString& text, int from = 1);

// The text with every occurrence of oldPart replaced by newPart in one left-to-right pass,
// case ignored for all letters; replaced text is not searched again. An empty oldPart changes nothing.
QString myReplace(const QString& text, const QString& oldPart, const QString& newPart);
// The text with every occurrence of part removed, A-Z case ignored; searching restarts from the
// start after each removal, so pieces that meet are removed too ("ab" from "aabb" gives "").
QString deletesub(const QString& part, const QString& text);
// Position of the last occurrence of part in text (case counts), 0 when none.
int LastPos(const QString& part, const QString& text);
// Skips leading blanks and characters 160-255, trailing blanks, then trims codes 0-32.
QString MyTrim(const QString& text);
// The text without CR and LF (not replaced by blanks), trimmed.
QString RemoveNewLines(const QString& text);
// The text with each run of CR and LF turned into one blank, or dropped where a blank or tab
// already stands beside it, so the words either side stay apart; trimmed.
QString NewLinesToBlanks(const QString& text);
// Keeps only the characters of a kind: "decimal" (0-9 and "."), "integer" (0-9),
// "text-number" (A-Z, a-z, 0-9); any other kind gives "".
QString CleanText(const QString& text, const QString& kind);
// A number text with "," thousands separators ("1234567.5" -> "1,234,567.5", "5000+" -> "5,000+").
// Existing "," are dropped first; a text that is not a number comes back without its "+" and ",".
QString InsertNumberCommas(const QString& text);
// Percent-encodes the UTF-8 bytes of the text; A-Z a-z 0-9 - . _ stay ("a b/c" -> "a%20b%2Fc").
// Every piece of outside text placed in a URL path or query goes through this.
QString MyURLEncode(const QString& text);
// The file name with its extension replaced (everything after the first "." of the name part)
// or appended. ext comes without the dot.
QString ForceExtension(const QString& fileName, const QString& ext);
// True when what follows the last "." of the trimmed file name (the whole name without one) is
// ext, case ignored. The loaders check it with CheckFileExtention, which warns otherwise.
bool HasFileExtension(const QString& fileName, const QString& ext);
// The warning for a file of another kind:
// "Unrecognized file. You must load a file with the following extention: " + ext.
QString UnrecognizedFileMessage(const QString& ext);
// Sorts the list ignoring case and removes empty lines and case-insensitive duplicates.
void RemoveDuplicatesTS(QStringList& list);
// Cleans the lines of a memo in place: ",", "-", "_" become blanks, control characters,
// ASCII punctuation and characters 127-255 go, lines are trimmed, empty lines removed.
void CleanMemo(QStringList& lines);
// The old character scramble of a stored password (applying it twice restores the text).
// Only for reading a value an earlier version stored; nothing new is ever stored with it.
QString MyEnDeCrypt(const QString& text);
// The trimmed block "{datakey:" + key + "}" ... "{/datakey}" of the application data; "" when absent.
QString GetDataKey(const QString& data, const QString& key);
// The trimmed value of a name=value line of a data block; "" when absent.
QString GetFromDataVar(const QString& block, const QString& name);
// The volume of a package-size text ("30 x 20 x 10 cm (...)" -> "6000").
QString CalculateVolume(const QString& sizeText);
// A value of script data embedded in a page: mode "Q" a quoted string, otherwise a bare value.
QString ExtractKeyData(const QString& text, const QString& key, const QString& mode);
// The text with "\u" + hex escapes decoded (and line breaks removed).
QString MyConvertUnicode(const QString& text);
