#include "exchange/idmimport.h"

#include "app/codepage.h"
#include "exchange/importwriter.h"
#include "siteinfo/siterecord.h"

namespace {

QString unifiedLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

bool startsWithIgnoringAsciiCase(const QString &text, const QString &prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const QChar a = text[i], b = prefix[i];
        if (a != b && !(a.unicode() < 128 && b.unicode() < 128 && a.toLower() == b.toLower()))
            return false;
    }
    return true;
}

class IdmImport
{
public:
    IdmImport(ImportWriter &writer, const std::function<void(int)> &progress)
        : m_writer(writer), m_progress(progress), m_presets(writer.store().presetSites())
    {
    }

    void importNode(const IdmEntry &entry, int folderId)
    {
        if (m_writer.failed())
            return;
        step();
        if (entry.folder)
            importFolder(entry, folderId);
        else
            importItem(entry, folderId);
    }

private:
    void step()
    {
        ++m_done;
        if (m_progress)
            m_progress(m_done);
    }

    void importFolder(const IdmEntry &entry, int parentId)
    {
        if (!entry.hasChildren)
            return;
        const int id = m_writer.addFolder(entry.name, parentId, m_folderSort++);
        if (id == 0)
            return;
        for (const IdmEntry &child : entry.children)
            importNode(child, id);
    }

    void importItem(const IdmEntry &entry, int folderId)
    {
        if (!entry.hasChildren)
            return;
        SiteRecord site;
        site.Type = 1;
        site.SiteName = StoredText(entry.name);
        site.FolderID = folderId;
        site.SiteURL = StoredText(entry.url);
        site.UserID = StoredCredential(entry.account);
        site.Password = StoredCredential(entry.password);
        site.Email = StoredCredential(entry.email);
        site.Other1 = StoredCredential(entry.item1);
        site.Other2 = StoredCredential(entry.item2);
        site.Comment = StoredCredential(entry.comment.isEmpty() ? QString() : IdmMemo(entry.comment));
        site.Other3 = QStringLiteral("");
        site.AutoInput = QStringLiteral("");
        site.Flg = true;
        fillPresetSite(site);
        site.Sort = m_siteSort++;
        m_writer.addSite(site);
    }

    // The first preset site under the URL's root takes the login data when it has none.
    void fillPresetSite(const SiteRecord &site)
    {
        if (!site.SiteURL.startsWith(QLatin1String("http")))
            return;
        const QString root = PresetSiteRoot(site.SiteURL);
        for (SiteRecord &preset : m_presets) {
            if (!startsWithIgnoringAsciiCase(preset.SiteURL, root))
                continue;
            const QString loginData = preset.UserID + preset.Password + preset.Email + preset.Other1
                + preset.Other2 + preset.Other3;
            if (loginData.trimmed().isEmpty())
                storePresetLogin(preset, site);
            return;
        }
    }

    void storePresetLogin(SiteRecord &preset, const SiteRecord &site)
    {
        SiteStore &store = m_writer.store();
        const std::pair<const char *, QString SiteRecord::*> fields[] = {
            {"UserID", &SiteRecord::UserID}, {"Password", &SiteRecord::Password},
            {"Email", &SiteRecord::Email},   {"Other1", &SiteRecord::Other1},
            {"Other2", &SiteRecord::Other2}, {"Comment", &SiteRecord::Comment},
        };
        for (const auto &[column, member] : fields) {
            preset.*member = site.*member;
            m_writer.record(store.setSiteField(preset.SiteID, QLatin1String(column), site.*member));
        }
        preset.Flg = true;
        m_writer.record(store.setSiteField(preset.SiteID, QStringLiteral("Flg"), true));
    }

    ImportWriter &m_writer;
    const std::function<void(int)> &m_progress;
    QList<SiteRecord> m_presets;
    int m_done = 0;
    int m_folderSort = 1;
    int m_siteSort = 0;
};

} // namespace

QString IdmRootName(const QDate &day)
{
    return QStringLiteral("IDM_") + day.toString(QStringLiteral("yyyy/MM/dd"));
}

QString IdmMemo(const QString &comment)
{
    return unifiedLineBreaks(ClipToBytes(comment, MemoByteLimit).trimmed());
}

QString PresetSiteRoot(const QString &url)
{
    const qsizetype slash = url.indexOf(QLatin1Char('/'), 8);
    return slash < 0 ? url : url.left(slash + 1);
}

bool ImportIdmEntries(ImportWriter &writer, const QList<IdmEntry> &topLevel, const QDate &day,
                      const std::function<void(int)> &progress)
{
    const int top = writer.addFolder(IdmRootName(day), 0, 0);
    if (top == 0)
        return false;
    IdmImport run(writer, progress);
    for (const IdmEntry &entry : topLevel)
        run.importNode(entry, top);
    return !writer.failed();
}
