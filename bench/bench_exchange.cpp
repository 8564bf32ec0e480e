// Import of an ID Manager file and CSV export of 10,000 sites, each against SQLCipher
// doing the same writes or reads directly, measured in the same run.
#include "app/modDecrear.h"
#include "exchange/csvexport.h"
#include "exchange/exportfile.h"
#include "exchange/idmimport.h"
#include "exchange/idmreader.h"
#include "exchange/importwriter.h"
#include "siteinfo/siterecord.h"
#include "store/sitedatabase.h"
#include "store/sitestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Sites = 10000;
constexpr int Runs = 7;
const QString User = QStringLiteral("bench");

struct Entry
{
    QString name, url, account, password, email, comment;
};

Entry entry(int i)
{
    return {QStringLiteral("サイト%1").arg(i), QStringLiteral("https://site%1.example/login?next=/home").arg(i),
            QStringLiteral("user%1").arg(i), QStringLiteral("pass\"word,%1").arg(i),
            QStringLiteral("user%1@example.jp").arg(i), QStringLiteral("会員番号 %1\n二行目のメモ").arg(i)};
}

QByteArray idmXml()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<IDManager><data>\n";
    for (int folder = 0; folder < Sites / 100; ++folder) {
        xml += "<folder name=\"フォルダ" + QByteArray::number(folder) + "\">\n";
        for (int i = folder * 100; i < folder * 100 + 100; ++i) {
            const Entry e = entry(i);
            xml += "<item name=\"" + e.name.toUtf8() + "\"><url>" + e.url.toUtf8() + "</url><account>"
                + e.account.toUtf8() + "</account><password>" + e.password.toHtmlEscaped().toUtf8()
                + "</password><e-mail>" + e.email.toUtf8() + "</e-mail><comment>" + e.comment.toUtf8()
                + "</comment></item>\n";
        }
        xml += "</folder>\n";
    }
    return xml + "</data></IDManager>\n";
}

// Every book of the run shares one account key.
QByteArray bookKey()
{
    static const QByteArray key = SqlCipherKey(QByteArray(32, '\x5a'));
    return key;
}

// A new, empty site database in dir; its path.
QString newDatabase(const QTemporaryDir &dir, int run, const char *what)
{
    const QString path = dir.filePath(QStringLiteral("%1-%2.vds").arg(QLatin1String(what)).arg(run));
    if (!CreateSiteDatabase(path, bookKey()))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

sqlite3 *openRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const QByteArray key = bookKey();
    sqlite3_key(db, key.constData(), int(key.size()));
    return db;
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// The rows the import stores, already in their stored form.
QList<SiteRecord> storedRows()
{
    QList<SiteRecord> rows;
    for (int i = 0; i < Sites; ++i) {
        const Entry e = entry(i);
        SiteRecord s;
        s.SiteID = i + 1;
        s.FolderID = i / 100 + 2;
        s.SiteName = e.name;
        s.SiteURL = e.url;
        s.UserID = StoredCredential(e.account);
        s.Password = StoredCredential(e.password);
        s.Email = StoredCredential(e.email);
        s.Other1 = s.Other2 = s.Other3 = s.AutoInput = QStringLiteral("");
        s.Comment = StoredCredential(IdmMemo(e.comment));
        s.Sort = i;
        rows.append(s);
    }
    return rows;
}

void rawInsert(sqlite3 *db, const QList<SiteRecord> &rows)
{
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *folder = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TBFolderData (FolderID, Type, FolderName, Parent, Sort, Flg) VALUES (?, 1, ?, ?, ?, 1)",
                       -1, &folder, nullptr);
    for (int f = 1; f <= Sites / 100 + 1; ++f) {
        sqlite3_bind_int(folder, 1, f);
        bindText(folder, 2, QStringLiteral("フォルダ%1").arg(f));
        sqlite3_bind_int(folder, 3, f == 1 ? 0 : 1);
        sqlite3_bind_int(folder, 4, f);
        sqlite3_step(folder);
        sqlite3_reset(folder);
    }
    sqlite3_finalize(folder);
    sqlite3_stmt *site = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TBSiteData (SiteID, Type, FolderID, SiteName, SiteURL, Comment, UserID, Password,"
                           " Other1, Other2, Other3, Email, AutoInput, Sort, Flg)"
                           " VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                       -1, &site, nullptr);
    for (const SiteRecord &s : rows) {
        sqlite3_bind_int(site, 1, s.SiteID);
        sqlite3_bind_int(site, 2, s.FolderID);
        bindText(site, 3, s.SiteName);
        bindText(site, 4, s.SiteURL);
        bindText(site, 5, s.Comment);
        bindText(site, 6, s.UserID);
        bindText(site, 7, s.Password);
        bindText(site, 8, s.Other1);
        bindText(site, 9, s.Other2);
        bindText(site, 10, s.Other3);
        bindText(site, 11, s.Email);
        bindText(site, 12, s.AutoInput);
        sqlite3_bind_int(site, 13, s.Sort);
        sqlite3_step(site);
        sqlite3_reset(site);
    }
    sqlite3_finalize(site);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void programImport(SiteStore *store, const QByteArray &xml)
{
    const IdmDocument document = ReadIdmXml(xml);
    ImportWriter writer(*store);
    if (!ImportIdmEntries(writer, document.topLevel, QDate::currentDate()) || !writer.commit())
        qFatal("import failed");
    if (store->userSites().size() != Sites)
        qFatal("import lost sites");
}

// The view read directly and the finished bytes written, as a program that needs no
// decoding would do it.
void rawCsv(sqlite3 *db, const QString &out, const QByteArray &bytes)
{
    sqlite3_stmt *rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT SiteID, FolderName, TBFolderData_Sort, SiteName, SiteURL, UserID, Password, Email,"
                           " Other1, Other2, Other3, TBSiteData_Sort, Comment FROM QBAllSite"
                           " ORDER BY TBFolderData_Sort, TBSiteData_Sort", -1, &rows, nullptr);
    qint64 seen = 0;
    while (sqlite3_step(rows) == SQLITE_ROW)
        for (int c = 0; c < 13; ++c)
            seen += sqlite3_column_bytes16(rows, c) + (sqlite3_column_text16(rows, c) != nullptr);
    sqlite3_finalize(rows);
    if (seen == 0 || !WritePrivateFile(out, bytes))
        qFatal("raw CSV failed");
}

QByteArray programCsv(SiteStore *store, const QString &out)
{
    const CsvFile file = EncodeCsv(CsvLines(store->allSites()));
    if (!WritePrivateFile(out, file.bytes))
        qFatal("CSV failed");
    return file.bytes;
}

struct Side
{
    std::function<void(int)> prepare; // untimed, before each run
    std::function<void(int)> work;
};

double timedMs(const Side &side, int run)
{
    side.prepare(run);
    QElapsedTimer timer;
    timer.start();
    side.work(run);
    return timer.nsecsElapsed() / 1e6;
}

// Best of the runs of each side, the two taking turns so that both see the same load.
std::pair<double, double> bestOfTurns(const Side &program, const Side &raw)
{
    double bestProgram = 1e12, bestRaw = 1e12;
    for (int run = 0; run < Runs; ++run) {
        bestRaw = std::min(bestRaw, timedMs(raw, run));
        bestProgram = std::min(bestProgram, timedMs(program, run));
    }
    return {bestProgram, bestRaw};
}

void report(const char *what, double program, double raw)
{
    std::printf("%-40s program %8.1f ms   raw %8.1f ms   ratio %.2f\n", what, program, raw, program / raw);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QByteArray xml = idmXml();
    const QList<SiteRecord> rows = storedRows();

    sqlite3 *raw = nullptr;
    std::unique_ptr<SiteStore> store;
    const Side rawInserts{[&](int run) {
                              if (raw)
                                  sqlite3_close(raw);
                              raw = openRaw(newDatabase(dir, run, "raw"));
                              // The key is checked at the first statement; not part of the inserts.
                              sqlite3_exec(raw, "SELECT count(*) FROM TBSiteData", nullptr, nullptr, nullptr);
                          },
                          [&](int) { rawInsert(raw, rows); }};
    const Side import{[&](int run) { store = SiteStore::Open(newDatabase(dir, run, "idm"), bookKey()); },
                      [&](int) { programImport(store.get(), xml); }};
    const auto [importMs, rawMs] = bestOfTurns(import, rawInserts);
    report("ID Manager import, 10,000 entries", importMs, rawMs);

    const QByteArray csv = programCsv(store.get(), dir.filePath(QStringLiteral("check.csv")));
    sqlite3 *reader = openRaw(dir.filePath(QStringLiteral("idm-%1.vds").arg(Runs - 1)));
    const Side rawRead{[](int) {}, [&](int run) {
                           rawCsv(reader, dir.filePath(QStringLiteral("raw%1.csv").arg(run)), csv);
                       }};
    const Side csvExport{[](int) {}, [&](int run) {
                             programCsv(store.get(), dir.filePath(QStringLiteral("p%1.csv").arg(run)));
                         }};
    const auto [csvMs, rawReadMs] = bestOfTurns(csvExport, rawRead);
    report("CSV export, 10,000 sites", csvMs, rawReadMs);
    sqlite3_close(raw);
    sqlite3_close(reader);
    return 0;
}
