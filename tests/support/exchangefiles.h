#pragma once

#include <QString>
#include <QStringList>

class SiteStore;

// Files and views for the import and export tests.
namespace ExchangeFiles {

// Makes entries below root: "A/B/" a folder (an entry without "=" or ":"), "A/x.url=http://x/" a shortcut holding that
// URL, "A/note.txt:some text" a file holding the text as it is.
bool makeTree(const QString &root, const QStringList &entries);

// The site book below a folder, depth first, folders before sites, each by Sort:
// "A/0{s/0=http://a/ t/1=}" (name/Sort, URL after "=" for sites).
QString outline(SiteStore &store, int folderId = 0);

QString fixture(const QString &name); // tests/fixtures/exchange/<name>

}
