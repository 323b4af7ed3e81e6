#pragma once

#include <QByteArray>
#include <QString>

// Where the maker's data comes from: the server named in the settings (section "HOSTS", key "maker"),
// or, when none is named, the copy built into the program, so a fresh install starts without any
// server. The published texts name their addresses relative to the maker's host ("/softwaredata/..."),
// so one set of files serves the built-in copy, a test server and the real one.
namespace MakerServer {

// The software-data file's place on the maker's host.
QString softwareDataPath(); // "/softwaredata/softwaredata.txt"

// True when no maker's server is configured.
bool usesBuiltInCopy();

// The address of the software-data file.
QString softwareDataAddress();

// A host-relative address ("/x") on the configured server; other addresses unchanged.
QString resolve(const QString& address);

// The built-in copy's resource for a host-relative address (its query ignored); empty when the copy
// holds none.
QString builtInResource(const QString& address);

// A text the maker publishes: from the built-in copy or fetched from the server with TessaryConnect;
// "ERROR" on any failure. Safe on any thread.
QString fetchText(const QString& address);

// Bytes the maker publishes (the welcome banner); ok tells whether they came.
QByteArray fetchBytes(const QString& address, bool* ok);

// Registers the built-in copy (a resource of a static library); called by the functions above.
void initResources();

} // namespace MakerServer
