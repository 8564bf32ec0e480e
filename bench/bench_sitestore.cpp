// Site store speed: an import that asks for an ID per row, and adding one site to a large
// book, each against raw SQLCipher inserts on the same kind of file.
#include "bench/ratio.h"
#include "support/tempsitebook.h"
#include "tree/sitetreeedit.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <memory>

namespace {

constexpr int ImportRows = 10000;
constexpr int BookFolders = 2000;
constexpr int BookSites = 20000;

const char *const RawInsertSql =
    "INSERT INTO TBSiteData (SiteID, Type, FolderID, SiteName, SiteURL, Comment, UserID, Password,"
    " Other1, Other2, Other3, Email, AutoInput, LastUpDate, Sort, Flg)"
    " VALUES (?, 1, ?, ?, ?, ?, ?, ?, '', '', '', ?, '', NULL, ?, 1)";

// A site as an import writes it: name, address and scrambled-length credentials.
SiteRecord importedSite(int n)
{
    SiteRecord s;
    s.Type = 1;
    s.FolderID = 0;
    s.SiteName = QStringLiteral("サイト %1").arg(n);
    s.SiteURL = QStringLiteral("https://site%1.example/login").arg(n);
    s.Comment = QString(60, QLatin1Char('c'));
    s.UserID = QString(45, QLatin1Char('u'));
    s.Password = QString(45, QLatin1Char('p'));
    s.Other1 = s.Other2 = s.Other3 = QStringLiteral("");
    s.Email = QString(60, QLatin1Char('e'));
    s.AutoInput = QStringLiteral("");
    s.Sort = n;
    s.Flg = true;
    return s;
}

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// The baseline: one prepared INSERT per row with IDs the caller already knows.
bool rawInsert(sqlite3_stmt *stmt, int id, const SiteRecord &s)
{
    sqlite3_reset(stmt);
    sqlite3_bind_int(stmt, 1, id);
    sqlite3_bind_int(stmt, 2, s.FolderID);
    bindText(stmt, 3, s.SiteName);
    bindText(stmt, 4, s.SiteURL);
    bindText(stmt, 5, s.Comment);
    bindText(stmt, 6, s.UserID);
    bindText(stmt, 7, s.Password);
    bindText(stmt, 8, s.Email);
    sqlite3_bind_int(stmt, 9, s.Sort);
    return sqlite3_step(stmt) == SQLITE_DONE;
}

sqlite3_stmt *prepareRaw(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, RawInsertSql, -1, &stmt, nullptr);
    return stmt;
}

void RawImport(benchmark::State &state)
{
    const QList<SiteRecord> rows = [] {
        QList<SiteRecord> r;
        for (int i = 1; i <= ImportRows; ++i)
            r << importedSite(i);
        return r;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<TempSiteBook>();
        sqlite3 *db = book->store().connection().handle();
        // Raw means raw: none of the store's bookkeeping on this connection.
        sqlite3_update_hook(db, nullptr, nullptr);
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = prepareRaw(db);
        for (int i = 0; i < rows.size(); ++i) {
            if (!rawInsert(stmt, i + 1, rows[i]))
                state.SkipWithError("raw insert failed");
        }
        sqlite3_finalize(stmt);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");

        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
    }
}

void ImportWithNextFreeId(benchmark::State &state)
{
    QList<SiteRecord> rows;
    for (int i = 1; i <= ImportRows; ++i)
        rows << importedSite(i);
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<TempSiteBook>();
        SiteStore &store = book->store();
        state.ResumeTiming();

        auto transaction = store.transaction();
        for (SiteRecord &row : rows) {
            row.SiteID = store.NextFreeId(QStringLiteral("TBSiteData"), QStringLiteral("SiteID"));
            if (!store.insertSite(row))
                state.SkipWithError("insert failed");
        }
        if (!transaction.commit())
            state.SkipWithError("commit failed");

        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
    }
}

// One book of BookFolders folders with BookSites sites spread over them, shared by the
// two single-insert cases.
TempSiteBook &largeBook()
{
    static std::unique_ptr<TempSiteBook> book = [] {
        auto b = std::make_unique<TempSiteBook>();
        SiteStore &store = b->store();
        auto transaction = store.transaction();
        for (int f = 1; f <= BookFolders; ++f) {
            FolderRecord folder;
            folder.FolderID = f;
            folder.FolderName = QStringLiteral("フォルダ %1").arg(f);
            folder.Sort = f;
            store.insertFolder(folder);
        }
        for (int i = 1; i <= BookSites; ++i) {
            SiteRecord s = importedSite(i);
            s.SiteID = i;
            s.FolderID = 1 + (i - 1) % BookFolders;
            store.insertSite(s);
        }
        transaction.commit();
        return b;
    }();
    return *book;
}

void RawSingleInsert(benchmark::State &state)
{
    TempSiteBook &book = largeBook();
    const auto raw = book.openAnother();
    sqlite3 *db = raw->connection().handle();
    sqlite3_update_hook(db, nullptr, nullptr);
    sqlite3_stmt *stmt = prepareRaw(db);
    static int id = 1000000;
    for (auto _ : state) {
        SiteRecord s = importedSite(id);
        s.FolderID = 1 + id % BookFolders;
        if (!rawInsert(stmt, id++, s))
            state.SkipWithError("raw insert failed");
    }
    sqlite3_finalize(stmt);
}

void AddSiteToLargeBook(benchmark::State &state)
{
    TempSiteBook &book = largeBook();
    int n = 0;
    for (auto _ : state) {
        const int folder = 1 + n % BookFolders;
        if (!AddSite(book.store(), folder, QStringLiteral("追加 %1").arg(n), QStringLiteral("https://new.example/")))
            state.SkipWithError("AddSite failed");
        ++n;
    }
}

} // namespace

BENCHMARK(RawImport)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ImportWithNextFreeId)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RawSingleInsert)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(AddSiteToLargeBook)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::RunWithRatios(argc, argv, {
        { "ImportWithNextFreeId", "RawImport", 2.0 },
        { "AddSiteToLargeBook", "RawSingleInsert", 3.0 },
    });
}
