#pragma once

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/korvaleaddin_export.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

/// \file
/// TaLmIrE, the mod-options page.

namespace KorvaleAddin {

/**
 * The mod-options page of the "Talmire" mod that a launcher places for the mod.
 *
 * It shows the bot options, keeps them in the user's settings store (SaveData,
 * LoadData), keeps the mod's bot roster file "botnames.cfg" and, when the game is
 * launched, hands the launcher its command-line text, its server configuration text and
 * a deathmatch-flags addend. Created by name as "KorvaleAddin.TaLmIrE"; every member is
 * callable by name (CallByName), and errors come back as KorvaleAddin::Error. The class
 * name's odd capitals are the name launchers create it by: keep them.
 * @code
 * auto *page = static_cast<KorvaleAddin::TaLmIrE *>(
 *     KorvaleAddin::CreateControl("KorvaleAddin.TaLmIrE", optionsTab));
 * page->Clear();
 * QString mod = "Talmire";
 * page->AddItem(mod);
 * page->LoadData();
 * ...
 * page->SaveData();
 * page->StartGame();
 * QString commandLine = page->ComLineBeforeMap();    // "+set b_skill  1"
 * @endcode
 */
class KORVALEADDIN_EXPORT TaLmIrE : public HostedControl
{
    Q_OBJECT
    /// The mod folder, the page's one saved property (default "Talmire").
    Q_PROPERTY(QString MODDir READ MODDir WRITE setMODDir NOTIFY MODDirChanged)
    /// The page's design-time tag (see Tag()).
    Q_PROPERTY(QString Tag READ Tag CONSTANT)
    Q_CLASSINFO("Description", "The mod-options page of the \"Talmire\" mod: its bot options, "
                               "its bot roster, and the texts it adds when the game starts.")
    Q_CLASSINFO("Description:SaveData", "Save's the data for this control")
    Q_CLASSINFO("Description:Clear", "Clears the contents of a control or the system Clipboard.")
    Q_CLASSINFO("Description:AddItem",
                "Adds an item to a Listbox or ComboBox control or a row to a Grid control.")
    Q_CLASSINFO("Description:Server", "True: user selects server from the options.\r\n\r\n"
                                      "Fasle: User selects client from the main window.")
    Q_CLASSINFO("Description:StartGame",
                "Called when the game is about to be launched. Create and needed cfg files here.")
    Q_CLASSINFO("Description:MODDir", "Returns/sets the text contained in the control.")
    Q_CLASSINFO("Description:ComLineBeforeMap",
                "Commands to be placed before \"+map XXXX\" in the command line")
    Q_CLASSINFO("Description:ComLineAfterMap",
                "Commands to be placed after\"+map XXXX\" in the command line")
    Q_CLASSINFO("Description:DMFlags", "Returns a value to be added to the normal DMflags value")

public:
    /// A new page, showing the default options until LoadData.
    explicit TaLmIrE(QWidget *parent = nullptr);
    ~TaLmIrE() override;

    /// Loads the stored options, then appends the roster file's bots to the roster list.
    /// A stored value that is not a number, or that its control refuses (a mod folder holding
    /// a NUL character among them), ends it with an Error: the options read before stay
    /// loaded and the roster is not loaded. So does an empty mod folder once the options are
    /// loaded, with the Error of LoadBotNames.
    Q_INVOKABLE void LoadData();
    /// Stores the options in the user's settings store (not the roster).
    Q_INVOKABLE void SaveData();
    /// Empties the mod-folder list and its text.
    Q_INVOKABLE void Clear();
    /// The empty string.
    Q_INVOKABLE QString ServerCFGFileAfterMap();
    /// The server configuration lines for the bot options, CR LF ended.
    Q_INVOKABLE QString ServerCFGFileBeforeMap();
    /// Adds Item to the mod-folder list, at the end or at Index (an Error outside the list).
    /// An Item holding a NUL character is refused as MODDir refuses it, and nothing is added.
    Q_INVOKABLE void AddItem(QString &Item);
    /// AddItem at Index: any number or numeric text, rounded to a whole number; an invalid
    /// QVariant (an Index left out) adds at the end.
    Q_INVOKABLE void AddItem(QString &Item, QVariant &Index);
    /// Accepted and ignored.
    Q_INVOKABLE void Server(bool &bServer);
    /// Writes the roster file, as WriteBotNames does.
    Q_INVOKABLE void StartGame();
    /// The mod folder: the text of the mod-folder box. Every write marks "MODDir" changed for
    /// the container, also one of the text it already holds. The roster file is kept in it,
    /// relative to the current folder; an empty one keeps none (see LoadBotNames).
    QString MODDir() const;
    /// Writes MODDir. A text holding a NUL character, where the system would end the roster
    /// file's path, is refused with an Error (380, Invalid property value) that says so; the
    /// mod folder stays as it was and nothing is marked changed.
    void setMODDir(const QString &modDir);
    /// "+set b_skill " and the bot skill in signed form.
    Q_INVOKABLE QString ComLineBeforeMap();
    /// The empty string.
    Q_INVOKABLE QString ComLineAfterMap();
    /// 0.
    Q_INVOKABLE double DMFlags();
    /// Appends the roster file's bots to the roster list. With an empty mod folder there is
    /// no roster file to read (it would be in the root folder): an Error (75, Path/File
    /// access error) that names the mod folder, and nothing is read.
    Q_INVOKABLE void LoadBotNames();
    /// Does nothing.
    Q_INVOKABLE void SaveBotNames();
    /// Normalises Bot in place (every run of blanks and tabs becomes one tab) and appends it.
    /// A bot with letters that the roster file cannot keep (it is written in Windows-1252)
    /// is refused with an Error (5, Invalid procedure call) that names them.
    Q_INVOKABLE void AddBot(QString &Bot);
    /// Writes the roster list to the roster file; a failure is shown to the user. An empty
    /// mod folder is the caller's to fix rather than a failure to show: an Error (75, as
    /// LoadBotNames gives), and nothing is written anywhere.
    Q_INVOKABLE void WriteBotNames();
    /// Enables Edit and Remove exactly while a bot is selected.
    Q_INVOKABLE void SetButtons();
    /// The page's design-time tag, "W: 6165 H: 4800": the size it was designed at, for a
    /// container that wants it. Nothing in the library reads it.
    QString Tag() const;

    /// @name For a launcher that keeps the page before its user
    /// Beyond the members: what a launcher needs that shows the page for a while, lets the
    /// user choose another mod, and sets options from its own command line. None of these is
    /// a member called by name. Launchers that load the add-in plugin reach them through
    /// AddinPageAccess (AddinPlugin.h).
    /// @since 0.2.0
    /// @{

    /// Sets the option that key names, a key of the page's settings ("ModDir", "Use Mod",
    /// "Skill", "NumBots", "AutoSkill", "Arena", "LastMan", "Random"), from text, as LoadData
    /// takes a stored text: the same conversion and the same Error for a text the option
    /// refuses (a mod folder holding a NUL character among them), which leaves the option as
    /// it was. Nothing is stored; SaveData stores it. An unknown key is an Error
    /// (InvalidProcedureCall).
    void SetOption(const QString &key, const QString &text);
    /// The roster listed, one bot record a line as the roster file holds them.
    QStringList Roster() const;
    /// Empties the roster listed and sets the buttons; the roster file stays as it is.
    void ClearRoster();
    /// Opens the Edit Bot dialog for a new bot, as the page's Add button does, and returns
    /// once it has closed.
    void AddBotByUser();
    /// The settings file that the last LoadData found damaged (not readable as settings), for
    /// the user to repair or set aside; empty when it found none, and where the settings
    /// store is no file (the registry, on Windows).
    QString DamagedSettingsFile() const;

    /// @}

    /// Takes MODDir from bag. A saved MODDir holding a NUL character is refused with an
    /// Error (380) that names it, and the mod folder stays as it was.
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    /// The page's surface, 6060 by 4830 twips, in pixels at the screen's resolution; the page
    /// does not rearrange when it is given another size.
    QSize sizeHint() const override;

Q_SIGNALS:
    /// The mod folder's text changed, whether by a member, the container or the user.
    void MODDirChanged(const QString &modDir);
    /// The user chose the mod folder modDir: picked it from the list, or typed it and left
    /// the box. A launcher that shows each mod's roster reads it then.
    /// @since 0.2.0
    void ModDirChosen(const QString &modDir);

private:
    class KORVALEADDIN_NO_EXPORT Private;
    std::unique_ptr<Private> d;
};

} // namespace KorvaleAddin
