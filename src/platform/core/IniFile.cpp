/*
 * Reads and rewrites an INI settings file as a list of sections, each a list of key and value
 * entries in file order. Every read and write starts from load(), which parses the whole file
 * afresh. Writers change that list and hand it to save(), which renders it, replaces the file
 * through SaveFile and records any error for lastError(). Names are matched ignoring case, and the
 * first match wins, so of duplicates only the first is read. Comment lines, and lines before the
 * first section, are lost on the next write.
 */
#include "platform/core/IniFile.h"

#include "platform/core/SaveFile.h"

#include <QFile>
#include <QStringDecoder>

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QList<IniFile::Section> IniFile::load() const
{
    QList<Section> sections;
    QFile file(m_path);
    // A missing or unreadable file reads as empty. Reads then give their defaults, and a write
    // creates the file from scratch.
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    // A character cut off at the end of the file is left out, not read as a stand-in.
    QString text = QStringDecoder(QStringDecoder::Utf8).decode(file.readAll());
    // A leading byte-order mark is dropped so that a header on the first line is still recognised
    // as a section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Splitting on \n and chopping a trailing \r reads both LF and CRLF files.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        // Only lines whose first non-blank character is ';' are comments. A ';' later in a line
        // stays part of the value.
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        // Any trimmed line in brackets starts a new section, even one repeating an earlier name; [
        // Main ] becomes Main.
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            sections.append(Section{t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        // The line is split at the first '=', so a=b=c gives key a and value b=c, and the value
        // keeps its spaces untrimmed. Lines without '=', and entries before the first header, are
        // dropped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || sections.isEmpty())
            continue;
        sections.last().entries.append(Entry{line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return sections;
}

bool IniFile::save(const QList<Section>& sections)
{
    QString text;
    for (const Section& s : sections) {
        // Each section goes out under its stored name and is followed by a blank line. Values are
        // written as held, so a value's leading spaces survive a round trip.
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    // m_error holds this save's message and is cleared by a successful save.
    m_error = SaveFile::write(m_path, text.toUtf8());
    return m_error.isEmpty();
}

const IniFile::Entry* IniFile::find(const QList<Section>& sections, const QString& section,
                                    const QString& key)
{
    for (const Section& s : sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Entry& e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return &e;
    }
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    // Each read loads and parses the file again, so reading many keys costs one file read per key.
    const QList<Section> sections = load();
    const Entry* e = find(sections, section, key);
    return e ? e->value : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    // The value is trimmed before parsing, so "42 " gives 42; a non-number or an absent key gives
    // def.
    const int v = readString(section, key).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const QString v = readString(section, key).trimmed();
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // For example, 2 and -1 read as true, 0 as false, and yes gives def.
    const int n = v.toInt(&ok);
    return ok ? n != 0 : def;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    QList<Section> sections = load();
    Section* target = nullptr;
    for (Section& s : sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0) {
            target = &s;
            break;
        }
    // A section not yet present is appended at the end, under the name as given.
    if (!target) {
        sections.append(Section{section, {}});
        target = &sections.last();
    }
    // Values are one line each.
    QString clean = value;
    // For example, "a\nb" is stored as "a b"; otherwise the text after the break would become a
    // line of its own on reload.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Only the first matching key in the section is updated, and the key keeps its stored
    // spelling.
    for (Entry& e : target->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = clean;
            return save(sections);
        }
    target->entries.append(Entry{key, clean});
    return save(sections);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return find(load(), section, key) != nullptr;
}

bool IniFile::sectionExists(const QString& section) const
{
    for (const Section& s : load())
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList IniFile::readSection(const QString& section) const
{
    QStringList keys;
    for (const Section& s : load())
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            for (const Entry& e : s.entries)
                keys << e.key;
    return keys;
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    QList<Section> sections = load();
    bool changed = false;
    // Every section of that name loses every entry with that key, duplicates included.
    for (Section& s : sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            changed |= s.entries.removeIf(
                           [&](const Entry& e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; }) > 0;
    // The file is rewritten only when something was removed; nothing to delete counts as success.
    return changed ? save(sections) : true;
}

bool IniFile::eraseSection(const QString& section)
{
    QList<Section> sections = load();
    const auto n = sections.removeIf(
        [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    // All sections of that name go; with none found, the file is left untouched and the call
    // succeeds.
    return n > 0 ? save(sections) : true;
}
