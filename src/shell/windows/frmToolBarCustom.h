#pragma once

#include <QDialog>
#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

// "ツールバーのカスタマイズ": the buttons available and the buttons on the toolbar, in
// two lists; every command writes the `toolbar` setting at once. The toolbar itself is
// rebuilt by the caller once the window has closed.
class frmToolBarCustom : public QDialog
{
    Q_OBJECT

public:
    // Node keys ("key_3", "key2_99") are kept under this role.
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit frmToolBarCustom(const QString &settingsPath, QWidget *parent = nullptr);

    // Fills both lists from the setting.
    void ShowToolbarLists();

    void AddButton();      // Command1 "追加→"
    void RemoveButton();   // Command2 "←外す"
    void MoveButtonUp();   // Command3 "上へ"
    void MoveButtonDown(); // Command4 "下へ"
    void ResetButtons();   // Command5 "リセット"

private:
    QTreeWidget *makeList(const QString &name);
    void addNode(QTreeWidget *list, int number, const QString &key, bool grey);
    void store(const QList<int> &list);
    void selectCurrent(int index);
    void selectAvailable(const QString &key);
    static int indexOf(const QTreeWidget *list, const QTreeWidgetItem *node);

    QString m_settingsPath;
    QList<int> m_current;
    QList<int> m_available;
    QTreeWidget *m_treList = nullptr; // available buttons
    QTreeWidget *m_treUse = nullptr;  // current buttons
};
