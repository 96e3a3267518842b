<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KorvaleAddin::OptionsPanel</name>
    <message>
        <source>Easy : %1</source>
        <translation>Leicht: %1</translation>
    </message>
    <message>
        <source>Hard : %1</source>
        <translation>Schwer: %1</translation>
    </message>
    <message>
        <source>Medium : %1</source>
        <translation>Mittel: %1</translation>
    </message>
    <message>
        <source>When this mod is selected use these additonal options</source>
        <translation>Zusatzoptionen nutzen, wenn diese Mod gewählt ist</translation>
    </message>
    <message>
        <source>Bot Skill</source>
        <translation>Bot-Stärke</translation>
    </message>
    <message>
        <source>Select the skill of the bots</source>
        <translation>Stärke der Bots auswählen</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>Auto Skill Adjust</source>
        <translation>Auto-Stärke</translation>
    </message>
    <message>
        <source>Tell the bots to adjust their skill according to how well your playing</source>
        <translation>Die Bots passen ihre Stärke daran an, wie gut du spielst</translation>
    </message>
    <message>
        <source>Last Man Standing</source>
        <translation>Last Man Standing</translation>
    </message>
    <message>
        <source>Arena Mode</source>
        <translation>Arena-Modus</translation>
    </message>
    <message>
        <source>Make bots attack ONLY humans, them against you. (This also sets bot auto skill)</source>
        <translation>Bots greifen NUR Menschen an, sie gegen dich. (Schaltet auch die automatische Stärkeanpassung ein)</translation>
    </message>
    <message>
        <source>Randomise Bots</source>
        <translation>Zufällige Bots</translation>
    </message>
    <message>
        <source>Spawn random bots, so the same ones dont spawn all the time.</source>
        <translation>Zufällige Bots erscheinen lassen, damit nicht immer dieselben kommen.</translation>
    </message>
    <message>
        <source>Number of Bots</source>
        <translation>Bot-Anzahl</translation>
    </message>
    <message>
        <source>Select the number of bots to spawn</source>
        <translation>Anzahl der Bots auswählen, die erscheinen</translation>
    </message>
    <message>
        <source>Bots</source>
        <translation>Bots</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Än&amp;dern</translation>
    </message>
    <message>
        <source>Mod folder</source>
        <translation>Mod-Ordner</translation>
    </message>
</context>
<context>
    <name>KorvaleAddin::RosterCommands</name>
    <message>
        <source>Remove bot &apos;%1&apos;<byte value="xd"/>
Are you sure?</source>
        <translation>Bot „%1“ entfernen?<byte value="xd"/>
Bist du sicher?</translation>
    </message>
    <message>
        <source>Remove Bot?</source>
        <translation>Bot entfernen?</translation>
    </message>
    <message>
        <source>Error writing &apos;%1&apos;</source>
        <translation>Fehler beim Schreiben von „%1“</translation>
    </message>
</context>
<context>
    <name>KorvaleAddin::UnansweredMessages</name>
    <message>
        <source>The dialog &apos;%1&apos; needs a user to answer it</source>
        <translation>Der Dialog „%1“ braucht jemanden, der ihn beantwortet</translation>
    </message>
</context>
<context>
    <name>KorvaleAddin::frmEditBot</name>
    <message>
        <source>Low : %1</source>
        <translation>Niedrig: %1</translation>
    </message>
    <message>
        <source>High : %1</source>
        <translation>Hoch: %1</translation>
    </message>
    <message>
        <source>Medium : %1</source>
        <translation>Mittel: %1</translation>
    </message>
    <message>
        <source>Edit Bot</source>
        <translation>Bot bearbeiten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>&lt;Name&gt;</source>
        <translation>&lt;Name&gt;</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>&lt;model&gt;</source>
        <translation>&lt;Modell&gt;</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>&lt;skin&gt;</source>
        <translation>&lt;Skin&gt;</translation>
    </message>
    <message>
        <source>Accuracy</source>
        <translation>Präzision</translation>
    </message>
    <message>
        <source>Un-check this to use Bot Skill value</source>
        <translation>Abwählen, um die Bot-Stärke zu verwenden</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbruch</translation>
    </message>
    <message>
        <source>You need to enter a name</source>
        <translation>Du musst einen Namen eingeben</translation>
    </message>
    <message>
        <source>No Name</source>
        <translation>Kein Name</translation>
    </message>
    <message>
        <source>You need to select a model</source>
        <translation>Du musst ein Modell auswählen</translation>
    </message>
    <message>
        <source>No Model</source>
        <translation>Kein Modell</translation>
    </message>
    <message>
        <source>You need to select a skin</source>
        <translation>Du musst einen Skin auswählen</translation>
    </message>
    <message>
        <source>No Skin</source>
        <translation>Kein Skin</translation>
    </message>
    <message>
        <source>Spaces are not allowed, all spaces will be removed</source>
        <translation>Leerzeichen sind nicht erlaubt, alle Leerzeichen werden entfernt</translation>
    </message>
    <message>
        <source>Can&apos;t Have Spaces</source>
        <translation>Keine Leerzeichen erlaubt</translation>
    </message>
    <message>
        <source>Letters Not Kept</source>
        <translation>Buchstaben gehen verloren</translation>
    </message>
    <message>
        <source>The roster file keeps the letters of code page Windows-%1 only, so these would be lost: %2
Replace them in the name, model or skin.</source>
        <translation>Die Bot-Datei behält nur die Buchstaben der Codepage Windows-%1, diese gingen verloren: %2
Ersetze sie im Namen, Modell oder Skin.</translation>
    </message>
</context>
</TS>
