#pragma once

class QWebEngineProfile;

// When the data server is the program's own resources, every site information page
// under it is answered, through the profile, by our page saying that the site is no
// longer in the site book.
void ServeOwnDataServerPages(QWebEngineProfile *profile);
