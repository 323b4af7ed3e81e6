#pragma once

#include <QString>
#include <QStringList>

// The settings file: plain "key=value" lines under "[SECTION]" headers, UTF-8, booleans "1"/"0".
// Opened per access: every read loads the file, every write loads, changes and replaces it
// (through a temporary file and a rename). Section and key names are matched ignoring case.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    // "1"/"0" as written; "true"/"false" and other integers are read too; anything else gives def.
    bool readBool(const QString& section, const QString& key, bool def = false) const;

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    bool valueExists(const QString& section, const QString& key) const;
    bool sectionExists(const QString& section) const;
    QStringList readSection(const QString& section) const; // key names in file order
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);

    // The error of the last write, empty when it succeeded.
    const QString& lastError() const { return m_error; }

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    QList<Section> load() const;
    bool save(const QList<Section>& sections);
    static const Entry* find(const QList<Section>& sections, const QString& section, const QString& key);

    QString m_path;
    QString m_error;
};
