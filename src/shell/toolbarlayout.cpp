#include "shell/toolbarlayout.h"

#include <QStringList>

#include <algorithm>

namespace ToolbarLayout {

namespace {

constexpr int FixedNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

struct CatalogueEntry
{
    int number;
    Button button;
};

const QList<CatalogueEntry> &catalogue()
{
    static const QList<CatalogueEntry> entries = {
        {1, {"tchkLeftMenu2", Style::Check, "FOpen", "お気に入り"}},
        {2, {"tchkLeftMenu3", Style::Check, "info", "ユーザー情報"}},
        {3, {"tchkLeftMenu4", Style::Check, "picsave", "画像保存"}},
        {4, {"tchkSizeH", Style::Check, "tobSepH", "下部メニューの表示・非表示"}},
        {5, {"tdwnWinList", Style::DropDown, "windlist", "ウィンドウリスト"}},
        {6, {"tdwnBrowBack", Style::Button, "tobBrowB", "前のページへ"}},
        {7, {"tdwnBrowNext", Style::Button, "tobBrowN", "次のページへ"}},
        {8, {"tcmdBrowStop", Style::Button, "tobBrowS", "中止"}},
        {9, {"tcmdBrowReload", Style::Button, "tobBrowR", "再読込み"}},
        {10, {"tcmdBrowHome", Style::Button, "home2", "Homeに戻る"}},
        {10, {"tcmdBrowHome2", Style::Button, "tobBrowH", "Homeに戻る"}},
        {11, {"tcmdAddBookMark", Style::Button, "addbm", "お気に入りに追加"}},
        {12, {"tcmdIDPass", Style::Button, "tobIDPass", "ID・パスワードの自動入力"}},
        {13, {"tcmdBrowUserInfo", Style::Button, "tobUserInfo", "個人情報の自動入力"}},
        {14, {"tcmdEngToJpn", Style::Button, "engtojpn", "英語ページを日本語に翻訳"}},
        {15, {"tcmdLinkList", Style::DropDown, "linklist", "ページの加工変換"}},
        {16, {"tchkNewWin", Style::Check, "newwin", "新しいウィンドウを開く時、問い合わせる"}},
        {17, {"tdwnUpDir", Style::DropDown, "updir", "一つ上の階層へ"}},
        {18, {"tdwnURLPlus", Style::DropDown, "num2", "URLの末尾の数字を１増"}},
        {19, {"tdwnURLMinus", Style::DropDown, "num1", "URLの末尾の数字を１減"}},
    };
    return entries;
}

int entryNumber(const QString &entry)
{
    bool ok = false;
    const int number = entry.trimmed().toInt(&ok);
    return ok ? number : 0;
}

} // namespace

bool isFixed(int number)
{
    return std::find(std::begin(FixedNumbers), std::end(FixedNumbers), number) != std::end(FixedNumbers);
}

QList<Button> buttons(int number)
{
    QList<Button> found;
    for (const CatalogueEntry &entry : catalogue())
        if (entry.number == number)
            found.append(entry.button);
    return found;
}

QList<MenuEntry> fixedMenu(const QString &key)
{
    const MenuEntry separator{QString(), QStringLiteral("-")};
    if (key == QLatin1String("tcmdLinkList"))
        return {{"tcmdLinkList_C1", "リンクリストの作成（リンク先が画像の時はリンク先の画像を表示）(&Z)"},
                {"tcmdLinkList_C2", "リンクリストの作成（全てのリンクをテキストリンクに）(&X)"},
                separator,
                {"tcmdLinkList_C3", "今のページのリンク先が画像の個所をリンク先の画像に置き換える(&A)"},
                {"tcmdLinkList_C4", "今のページのテキストだけを表示（画像もテキストに）(&S)"},
                separator,
                {"tcmdLinkList_C20", "フレームページの子のURL一覧を作成(&Q)"}};
    if (key == QLatin1String("tdwnURLPlus"))
        return {{"tdwnURLPlus_C2", "10増(&Z)"},
                separator,
                {"tdwnURLPlus_C3", "最後から２番目の数字を１増(&X)"}};
    if (key == QLatin1String("tdwnURLMinus"))
        return {{"tdwnURLMinus_C1", "桁を落として１減（例：100→99）(&Z)"},
                separator,
                {"tdwnURLMinus_C2", "10減(&X)"},
                separator,
                {"tdwnURLMinus_C3", "最後から２番目の数字を１減(&C)"},
                {"tdwnURLMinus_C4", "最後から２番目の数字を桁を落として１減(&V)"}};
    return {};
}

QList<int> toolbarNumbers(const QString &setting)
{
    const QString list = setting.trimmed().isEmpty() ? QLatin1String(DefaultSetting) : setting;
    QList<int> numbers;
    for (const QString &entry : list.split(QLatin1Char(',')))
        numbers.append(entryNumber(entry));
    for (int fixed : FixedNumbers)
        if (!numbers.contains(fixed))
            numbers.prepend(fixed);
    return numbers;
}

} // namespace ToolbarLayout
