#pragma once

#include "tree/sitesearch.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QRadioButton;
class QTreeWidget;

// The search box above the site tree: `cboSerch` with the search history
// (serchhistory.txt), `optSerch` AND/OR and `cmdSerch` down/up. Enter searches down,
// Shift+Enter up; choosing a history entry searches from the top.
class SiteSearchBox : public QWidget
{
    Q_OBJECT

public:
    // treeShown tells whether the tree's panel is on screen; hidden, nothing is searched.
    SiteSearchBox(QTreeWidget *tree, const QString &historyPath, std::function<bool()> treeShown,
                  QWidget *parent = nullptr);

    QComboBox *searchBox() const { return m_cboSerch; }

    // Fills the list from the history file (non-blank lines, in file order).
    void LoadHistory();
    // Lets the drop-down show up to 30 entries and selects the whole text.
    void SizeHistoryDropDown();

    // Selects the next (Down) or previous (Up) node in display order after the selected
    // one whose text matches; false, the selection unchanged, when there is none.
    bool SearchTree(SearchDirection direction);
    // Enter in the box: the trimmed text goes into the history, then the search.
    void EnterSearch(SearchDirection direction);
    // A history entry chosen from the drop-down: it goes to the top and is searched from
    // the first top-level node on.
    void ChooseHistoryEntry(const QString &entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SearchMode mode() const;

    QTreeWidget *m_tree;
    QString m_historyPath;
    std::function<bool()> m_treeShown;
    QComboBox *m_cboSerch = nullptr;
    QRadioButton *m_optAnd = nullptr;
    QRadioButton *m_optOr = nullptr;
};
