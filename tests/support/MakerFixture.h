#pragma once

#include "support/FixtureServer.h"

#include <QByteArray>
#include <QString>

// The maker's server in tests: the fixture server answers "/softwaredata/..." with the very files the
// program carries as its built-in copy, unless a test routes its own answers on top.
namespace MakerFixture {

// The built-in copy of one published file ("/softwaredata/appdata.txt"); empty when there is none.
QByteArray builtInFile(const QString& path);

// Serves the built-in files below "/softwaredata/" (query ignored).
void serve(FixtureServer& server);

// Points the maker's host at the server (Hosts::Maker); reset() goes back to the built-in copy.
void useServer(const FixtureServer& server);
void reset();

} // namespace MakerFixture
