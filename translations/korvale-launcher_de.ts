<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KorvaleAddin::SettingsFile</name>
    <message>
        <source>&apos;%1&apos; is a file, not a folder</source>
        <translation>„%1“ ist eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; cannot be made</source>
        <translation>der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>another program keeps it locked</source>
        <translation>ein anderes Programm hält sie gesperrt</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; is read-only</source>
        <translation>der Ordner „%1“ ist schreibgeschützt</translation>
    </message>
    <message>
        <source>its lock file cannot be written (%1)</source>
        <translation>ihre Sperrdatei kann nicht geschrieben werden (%1)</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::AddinHost</name>
    <message>
        <source>The add-in plugin &apos;%1&apos; was not found. Name the plugin&apos;s file with --plugin FILE.</source>
        <translation>Das Add-in-Plugin „%1“ wurde nicht gefunden. Gib die Datei des Plugins mit --plugin DATEI an.</translation>
    </message>
    <message>
        <source>No add-in plugin was found in &apos;%1&apos; or &apos;%2&apos;. Reinstall the launcher, or name the plugin with --plugin FILE.</source>
        <translation>In „%1“ und „%2“ wurde kein Add-in-Plugin gefunden. Installiere den Launcher neu oder gib das Plugin mit --plugin DATEI an.</translation>
    </message>
    <message>
        <source>Cannot load the add-in plugin &apos;%1&apos;: %2. Reinstall the launcher, or name another plugin with --plugin FILE.</source>
        <translation>Das Add-in-Plugin „%1“ kann nicht geladen werden: %2. Installiere den Launcher neu oder gib mit --plugin DATEI ein anderes Plugin an.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an add-in plugin of this launcher. Name another plugin with --plugin FILE.</source>
        <translation>„%1“ ist kein Add-in-Plugin dieses Launchers. Gib mit --plugin DATEI ein anderes Plugin an.</translation>
    </message>
    <message>
        <source>%1 (error %2)</source>
        <translation>%1 (Fehler %2)</translation>
    </message>
    <message>
        <source>The add-in plugin &apos;%1&apos; that KORVALE_ADDIN_PLUGIN names was not found. Correct or unset KORVALE_ADDIN_PLUGIN, or name the plugin&apos;s file with --plugin FILE.</source>
        <translation>Das Add-in-Plugin „%1“, das KORVALE_ADDIN_PLUGIN nennt, wurde nicht gefunden. Berichtige KORVALE_ADDIN_PLUGIN oder entferne die Variable, oder gib die Datei des Plugins mit --plugin DATEI an.</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::HeadlessRun</name>
    <message>
        <source>Command line:</source>
        <translation>Befehlszeile:</translation>
    </message>
    <message>
        <source>Server configuration (%1):</source>
        <translation>Serverkonfiguration (%1):</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::LaunchPlan</name>
    <message>
        <source>&apos;%1&apos; is not a map name (letters, digits, _ - . / only)</source>
        <translation>„%1“ ist kein Kartenname (nur Buchstaben, Ziffern, _ - . /)</translation>
    </message>
    <message>
        <source>&lt;game executable&gt;</source>
        <translation>&lt;Spielprogramm&gt;</translation>
    </message>
    <message>
        <source>The add-in&apos;s deathmatch flags addend %1 gives no whole number of flags. Choose another add-in.</source>
        <translation>Der Summand %1 des Add-ins zu den Deathmatch-Flags ergibt keine ganze Zahl von Flags. Wähle ein anderes Add-in.</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::LaunchSteps</name>
    <message>
        <source>Cannot start the game: &apos;%1&apos; %2. Choose the game&apos;s program under Game executable.</source>
        <translation>Das Spiel kann nicht gestartet werden: „%1“ %2. Wähle das Programm des Spiels unter „Spielprogramm“.</translation>
    </message>
    <message>
        <source>was not found</source>
        <translation>wurde nicht gefunden</translation>
    </message>
    <message>
        <source>is not a program</source>
        <translation>ist kein Programm</translation>
    </message>
    <message>
        <source>The launch wrote nothing: &apos;%1&apos; is not a file of the mod folder (%2). Remove it, or choose another mod folder.</source>
        <translation>Der Start hat nichts geschrieben: „%1“ ist keine Datei des Mod-Ordners (%2). Entferne sie oder wähle einen anderen Mod-Ordner.</translation>
    </message>
    <message>
        <source>Cannot write the server configuration &apos;%1&apos;: %2. Check that the mod folder is writable and the disk is not full.</source>
        <translation>Die Serverkonfiguration „%1“ kann nicht geschrieben werden: %2. Prüfe, ob der Mod-Ordner beschreibbar und der Datenträger nicht voll ist.</translation>
    </message>
    <message>
        <source>could not be run (%1)</source>
        <translation>ließ sich nicht ausführen (%1)</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::LauncherOptions</name>
    <message>
        <source>Hosts the Talmire mod&apos;s bot options and launches the game with them.</source>
        <translation>Zeigt die Bot-Optionen der Mod Talmire und startet das Spiel mit ihnen.</translation>
    </message>
    <message>
        <source>Run without a window: load, save, write the roster and the server configuration, print the command line (the default without a display).</source>
        <translation>Ohne Fenster laufen: laden, speichern, die Bot-Liste und die Serverkonfiguration schreiben, die Befehlszeile ausgeben (ohne Bildschirm die Vorgabe).</translation>
    </message>
    <message>
        <source>With --headless: print one JSON object (implies --headless).</source>
        <translation>Mit --headless: ein JSON-Objekt ausgeben (schließt --headless ein).</translation>
    </message>
    <message>
        <source>The game folder (remembered; default: the last one, else the current folder).</source>
        <translation>Der Spielordner (wird gemerkt; Vorgabe: der letzte, sonst der aktuelle Ordner).</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>NAME</source>
        <comment>a mod folder</comment>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>The words that tell the game the mod folder, {mod} standing for it (remembered; default &quot;+set game {mod}&quot;; empty sends none).</source>
        <extracomment>{mod} is written as it stands: it is replaced with the mod folder.</extracomment>
        <translation>Die Wörter, die dem Spiel den Mod-Ordner nennen, {mod} steht für ihn (wird gemerkt; Vorgabe „+set game {mod}“; leer sendet keine).</translation>
    </message>
    <message>
        <source>WORDS</source>
        <translation>WÖRTER</translation>
    </message>
    <message>
        <source>The map to start (remembered; default dm1).</source>
        <translation>Die Karte, die gestartet wird (wird gemerkt; Vorgabe dm1).</translation>
    </message>
    <message>
        <source>NAME</source>
        <comment>a map</comment>
        <translation>NAME</translation>
    </message>
    <message>
        <source>The game&apos;s program (remembered).</source>
        <translation>Das Programm des Spiels (wird gemerkt).</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PFAD</translation>
    </message>
    <message>
        <source>The deathmatch flags before the add-in&apos;s addend (remembered; default 0).</source>
        <translation>Die Deathmatch-Flags vor dem Summanden des Add-ins (wird gemerkt; Vorgabe 0).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>The add-in plugin file (default: $KORVALE_ADDIN_PLUGIN, else the one installed beside the launcher).</source>
        <translation>Die Datei des Add-in-Plugins (Vorgabe: $KORVALE_ADDIN_PLUGIN, sonst das mit dem Launcher installierte).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>Save a picture of the Edit Bot dialog as PNG and quit.</source>
        <translation>Ein Bild des Dialogs „Bot bearbeiten“ als PNG speichern und beenden.</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from 0 to %2, not &apos;%3&apos;</source>
        <translation>--%1 nimmt eine ganze Zahl von 0 bis %2, nicht „%3“</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>The mod folder, a subfolder of the game folder (remembered).</source>
        <translation>Der Mod-Ordner, ein Unterordner des Spielordners (wird gemerkt).</translation>
    </message>
    <message>
        <source>Save a picture of the window, with the add-in&apos;s page, as PNG and quit.</source>
        <translation>Ein Bild des Fensters mit der Seite des Add-ins als PNG speichern und beenden.</translation>
    </message>
    <message>
        <source>Bot skill, 0 to %1.</source>
        <translation>Bot-Stärke, 0 bis %1.</translation>
    </message>
    <message>
        <source>Number of bots, 0 to %1.</source>
        <translation>Anzahl der Bots, 0 bis %1.</translation>
    </message>
    <message>
        <source>Automatic skill adjustment, 0 or %1.</source>
        <translation>Automatische Stärkeanpassung, 0 oder %1.</translation>
    </message>
    <message>
        <source>Arena mode, 0 or %1.</source>
        <translation>Arena-Modus, 0 oder %1.</translation>
    </message>
    <message>
        <source>Random bots, 0 or %1.</source>
        <translation>Zufällige Bots, 0 oder %1.</translation>
    </message>
    <message>
        <source>Last man standing, 0 or %1.</source>
        <translation>Last Man Standing, 0 oder %1.</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::LauncherSession</name>
    <message>
        <source>The game folder &apos;%1&apos; was not found. Choose the game&apos;s folder under Game folder (--game-dir on the command line).</source>
        <translation>Der Spielordner „%1“ wurde nicht gefunden. Wähle den Ordner des Spiels unter „Spielordner“ (--game-dir auf der Befehlszeile).</translation>
    </message>
    <message>
        <source>There is no mod folder &apos;%1&apos; in the game folder &apos;%2&apos;. Choose one of its subfolders.</source>
        <translation>Im Spielordner „%2“ gibt es keinen Mod-Ordner „%1“. Wähle einen seiner Unterordner.</translation>
    </message>
    <message>
        <source>No mod folder is chosen. Choose one in the mod folder list (--mod on the command line).</source>
        <translation>Es ist kein Mod-Ordner gewählt. Wähle einen in der Liste der Mod-Ordner (--mod auf der Befehlszeile).</translation>
    </message>
    <message>
        <source>The saved mod folder &apos;%1&apos; is not one of the subfolders of the game folder &apos;%2&apos; and was not used. Choose a mod folder in the list (--mod on the command line).</source>
        <translation>Der gespeicherte Mod-Ordner „%1“ ist keiner der Unterordner des Spielordners „%2“ und wurde nicht verwendet. Wähle einen Mod-Ordner in der Liste (--mod auf der Befehlszeile).</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::LauncherSettings</name>
    <message>
        <source>The settings file &apos;%1&apos; is damaged: it cannot be read as settings. Repair it, or move it away to start with the default settings.</source>
        <translation>Die Einstellungsdatei „%1“ ist beschädigt: Sie kann nicht als Einstellungen gelesen werden. Repariere sie oder verschiebe sie, um mit den Standardeinstellungen zu beginnen.</translation>
    </message>
    <message>
        <source>Cannot rename the damaged settings file &apos;%1&apos; to &apos;%2&apos;. Move it away by hand, then start the launcher again.</source>
        <translation>Die beschädigte Einstellungsdatei „%1“ kann nicht in „%2“ umbenannt werden. Verschiebe sie von Hand und starte den Launcher dann erneut.</translation>
    </message>
    <message>
        <source>Cannot read the settings file &apos;%1&apos;: %2. Check that it is a file you may read, or move it away to start with the default settings.</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht gelesen werden: %2. Prüfe, ob es eine Datei ist, die du lesen darfst, oder verschiebe sie, um mit den Standardeinstellungen zu beginnen.</translation>
    </message>
    <message>
        <source>Cannot write the settings file &apos;%1&apos;: %2. Check that its folder is writable and the disk is not full; the file was left as it was.</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht geschrieben werden: %2. Prüfe, ob ihr Ordner beschreibbar und der Datenträger nicht voll ist; die Datei blieb, wie sie war.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is a folder, not a file. Move it away to start with the default settings.</source>
        <translation>Die Einstellungsdatei „%1“ ist ein Ordner, keine Datei. Verschiebe ihn, um mit den Standardeinstellungen zu beginnen.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is damaged: the add-in&apos;s saved properties in it (Addin/Properties) cannot be read. Repair it, or move it away to start with the default settings.</source>
        <translation>Die Einstellungsdatei „%1“ ist beschädigt: die darin gespeicherten Eigenschaften des Add-ins (Addin/Properties) können nicht gelesen werden. Repariere sie oder verschiebe sie, um mit den Standardeinstellungen zu beginnen.</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::LauncherWindow</name>
    <message>
        <source>Damaged settings file</source>
        <translation>Beschädigte Einstellungsdatei</translation>
    </message>
    <message>
        <source>Set it aside to start with the default settings: it is renamed to end in .damaged and nothing is lost.</source>
        <translation>Lege sie beiseite, um mit den Standardeinstellungen zu beginnen: Sie wird umbenannt, sodass sie auf .damaged endet, und nichts geht verloren.</translation>
    </message>
    <message>
        <source>&amp;Set Aside</source>
        <translation>&amp;Beiseitelegen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>none: Launch shows the command line</source>
        <translation>keins: „Starten“ zeigt die Befehlszeile</translation>
    </message>
    <message>
        <source>none: the game starts its default mod</source>
        <translation>keine: das Spiel startet seine Standard-Mod</translation>
    </message>
    <message>
        <source>The words that tell the game the mod folder; {mod} stands for it.</source>
        <extracomment>{mod} is written as it stands: it is replaced with the mod folder.</extracomment>
        <translation>Die Wörter, die dem Spiel den Mod-Ordner nennen; {mod} steht für ihn.</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <extracomment>Chooses the game folder; its letter differs from the other Browse button&apos;s.</extracomment>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <extracomment>Chooses the game&apos;s program; its letter differs from the other Browse button&apos;s.</extracomment>
        <translation>Durchs&amp;uchen...</translation>
    </message>
    <message>
        <source>Game &amp;folder:</source>
        <translation>Spiel&amp;ordner:</translation>
    </message>
    <message>
        <source>Game e&amp;xecutable:</source>
        <translation>Spiel&amp;programm:</translation>
    </message>
    <message>
        <source>Mo&amp;d arguments:</source>
        <translation>Mod-&amp;Argumente:</translation>
    </message>
    <message>
        <source>&amp;Map:</source>
        <translation>&amp;Karte:</translation>
    </message>
    <message>
        <source>Command l&amp;ine</source>
        <translation>&amp;Befehlszeile</translation>
    </message>
    <message>
        <source>&amp;Launch</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>No game executable is configured. The game would be run as:</source>
        <translation>Es ist kein Spielprogramm eingestellt. Das Spiel würde so ausgeführt:</translation>
    </message>
    <message>
        <source>Launch would run:</source>
        <translation>„Starten“ würde ausführen:</translation>
    </message>
    <message>
        <source>Choose the game folder</source>
        <translation>Spielordner wählen</translation>
    </message>
    <message>
        <source>Choose the game&apos;s program</source>
        <translation>Programm des Spiels wählen</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Befehlszeile</translation>
    </message>
    <message>
        <source>%1

%2

with %3:

%4</source>
        <extracomment>%1 says what is shown, %2 is the command line, %3 the server configuration file and %4 its text.</extracomment>
        <translation>%1

%2

mit %3:

%4</translation>
    </message>
    <message>
        <source>Change the game folder and lose the changes to the bot list of &apos;%1&apos;?</source>
        <translation>Den Spielordner wechseln und die Änderungen an der Bot-Liste von „%1“ verwerfen?</translation>
    </message>
    <message>
        <source>Show &apos;%1&apos; and lose the changes to the bot list of &apos;%2&apos;?</source>
        <translation>„%1“ zeigen und die Änderungen an der Bot-Liste von „%2“ verwerfen?</translation>
    </message>
    <message>
        <source>Close and lose the changes to the bot list of &apos;%1&apos;?</source>
        <translation>Schließen und die Änderungen an der Bot-Liste von „%1“ verwerfen?</translation>
    </message>
</context>
<context>
    <name>KorvaleLauncher::Screenshots</name>
    <message>
        <source>Cannot write the picture &apos;%1&apos;. Check that its folder exists and is writable.</source>
        <translation>Das Bild „%1“ kann nicht geschrieben werden. Prüfe, ob sein Ordner existiert und beschreibbar ist.</translation>
    </message>
    <message>
        <source>the Edit Bot dialog did not open</source>
        <translation>der Dialog „Bot bearbeiten“ hat sich nicht geöffnet</translation>
    </message>
</context>
</TS>
