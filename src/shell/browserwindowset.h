#pragma once

#include <QList>
#include <QString>

#include <map>

// What the main window remembers of one browser window between switches.
struct BrowserWindowState
{
    QString WindowTitle;
    bool CanGoBack = false;
    bool CanGoForward = false;
    QString WindowUrl;
    bool SecureLock = false;
};

// Bookkeeping of the main window's browser windows, apart from the widgets: which
// indexes are loaded, their remembered state, the activation order and the order of
// the rows of the window list. Index 0 is the hidden spare window and always loaded.
class BrowserWindowSet
{
public:
    BrowserWindowSet();

    bool exists(int index) const;
    int highestIndex() const;
    // The lowest free index from 1 on.
    int nextFreeIndex() const;
    void load(int index);
    void unload(int index);
    // Loaded windows with an index above 0.
    int count() const;
    QList<int> loadedWindows() const; // above 0, in index order

    // The record array grows and never shrinks; a reused index finds its old record.
    BrowserWindowState &state(int index);
    void resetStates();

    // Most recently activated first.
    const QList<int> &activationOrder() const { return m_activation; }
    void clearActivationOrder() { m_activation.clear(); }
    // The first window of the activation order that still exists, then the lowest window
    // not yet in that order; -1 only when no window above 0 is loaded.
    int mostRecentlyActivated() const;

    // Rows of the window list: existing rows keep their order, new windows join at the end.
    const QList<int> &rows() const { return m_rows; }
    void refreshRows();
    void refreshActivationOrder(int current);

private:
    std::map<int, bool> m_loaded;
    QList<BrowserWindowState> m_states;
    QList<int> m_activation;
    QList<int> m_rows;
};

// Fixed tab width (twips) that fits count tabs on a strip width twips wide, or 0 when
// the tab width is to be left as it is.
int FitTabWidth(int width, int count);
