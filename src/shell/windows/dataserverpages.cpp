/*
 * Redirects requests made through a profile. When the data server's base is the program's own
 * resources, every request that DataServer recognises as a site information page under that base
 * is sent instead to the gone-site page for the same site number.
 */
#include "shell/windows/dataserverpages.h"

#include "shell/dataserver.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's global initialiser.
static void initResources()
{
    Q_INIT_RESOURCE(vendrasel);
}

namespace {

class OwnDataServerPages : public QWebEngineUrlRequestInterceptor
{
public:
    OwnDataServerPages(const QString &base, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_base(base)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const int siteId = DataServer::SiteInfoPageNumber(info.requestUrl(), m_base);
        // A negative number means the request is not such a page, and it passes unchanged.
        if (siteId >= 0)
            info.redirect(DataServer::GoneSitePage(m_base, siteId));
    }

private:
    QString m_base;
};

} // namespace

void ServeOwnDataServerPages(QWebEngineProfile *profile)
{
    const QString base = DataServer::baseAddress();
    if (!profile || !DataServer::isOwnResources(base))
        return;
    initResources(); // the page lives there
    // The interceptor is parented to the profile, which deletes it.
    profile->setUrlRequestInterceptor(new OwnDataServerPages(base, profile));
}
