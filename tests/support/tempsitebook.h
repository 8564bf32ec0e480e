#pragma once

#include "store/sitestore.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A site book for one test: a private base folder (VENDRASEL_HOME points at it while
// the object lives), the user's folder, a new site database and an open store on it.
class TempSiteBook
{
public:
    explicit TempSiteBook(const QString &userId = QStringLiteral("tester"));
    ~TempSiteBook();

    bool isValid() const { return m_store != nullptr; }
    QString userId() const { return m_userId; }
    // The book's key as SQLCipher takes it: a new random account key for each book.
    QByteArray key() const { return m_key; }
    QString baseFolder() const;
    QString path() const;
    SiteStore &store() { return *m_store; }
    // A second connection to the same file.
    std::unique_ptr<SiteStore> openAnother() const;
    // Lets go of the store, e.g. before compacting.
    void closeStore() { m_store.reset(); }

    // Type-1 rows with the given place; false when the insert fails.
    bool addFolder(int id, const QString &name, int parent = 0, int sort = 0);
    bool addSite(int id, const QString &name, int folderId = 0, int sort = 0);

private:
    QTemporaryDir m_dir;
    QString m_userId;
    QByteArray m_key;
    QByteArray m_previousHome;
    std::unique_ptr<SiteStore> m_store;
};
