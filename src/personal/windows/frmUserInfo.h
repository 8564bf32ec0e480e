#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The registration window of the three personal records ("ユーザー情報登録"). Every
// text box named "txti" + key edits that key of the shown record; the lists, the sex
// options and the age label are handled one by one.
class frmUserInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmUserInfo(const QString &userInfoPath, QWidget *parent = nullptr);

    // Loads the record of the selected selector into the controls.
    void LoadUserRecord();

private:
    QWidget *buildSelectors();
    QWidget *buildBasicFrame();
    QWidget *buildAddressFrame();
    QWidget *buildBankFrame(int number);
    QWidget *buildButtons();
    void fillLists();
    void selectDefaultDate();

    QString section() const;
    QList<QLineEdit *> textBoxes() const;
    void loadDate(const QString &year, const QString &month, const QString &day);
    void loadSex(const QString &sex);
    void showAge();
    void storeRecord();

    QString m_path;
    QButtonGroup *m_selectors = nullptr;
    QButtonGroup *m_sex = nullptr;
    QRadioButton *m_male = nullptr;
    QRadioButton *m_female = nullptr;
    QComboBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_day = nullptr;
    QComboBox *m_area = nullptr;
    QLabel *m_age = nullptr;
};
