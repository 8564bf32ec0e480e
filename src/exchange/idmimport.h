#pragma once

#include "exchange/idmreader.h"

#include <QDate>
#include <QString>

#include <functional>

class ImportWriter;

// "IDM_yyyy/mm/dd".
QString IdmRootName(const QDate &day);

// A memo as the import stores it before scrambling: clipped to 1000 bytes of the
// Japanese code page, trimmed, every line break made CR LF.
QString IdmMemo(const QString &comment);

// The part of a URL the preset look-up matches: up to and including the first "/" at or
// after its 9th character, or the whole URL.
QString PresetSiteRoot(const QString &url);

// Adds the dated top folder (Sort 0) and below it the entries: folders with sort numbers
// 1, 2, … and sites with 0, 1, …; credentials in their stored form. An entry whose URL
// starts with a preset site's address fills that preset site when it has no login data
// yet. progress gets the number of entries handled so far. False when a write failed.
bool ImportIdmEntries(ImportWriter &writer, const QList<IdmEntry> &topLevel, const QDate &day,
                      const std::function<void(int)> &progress = {});
