' A launcher written as a script drives both controls by their ProgIDs, as any script host
' does: members in another case, arguments by reference, errors as Err.Number, the roster
' written in a game folder with a blank in its name, the settings read back from the
' registry. Prints one line per failure and quits with their count.
'
' cscript //nologo script.vbs GAME_FOLDER
Option Explicit

Dim shell, files, game, failures, description
Set shell = CreateObject("WScript.Shell")
Set files = CreateObject("Scripting.FileSystemObject")
game = WScript.Arguments(0)
failures = 0

Sub Check(holds, what)
    If Not holds Then
        WScript.Echo "failed: " & what
        failures = failures + 1
    End If
End Sub

' The error number that the last call raised, cleared for the next; its text is kept in
' description.
Function Raised()
    Raised = Err.Number
    description = Err.Description
    Err.Clear
End Function

Function FileText(path)
    FileText = files.OpenTextFile(path).ReadAll
End Function

' Nobody reads a message box here: a call that opens one fails with error 1000 instead.
CreateObject("KorvaleAddin.MessageAnswering").Unattended = True

shell.CurrentDirectory = game
Dim page, item, bot, text
Set page = CreateObject("KorvaleAddin.TaLmIrE")
page.clear
item = "Skirmish"
page.ADDITEM item
item = "Talmire"
page.AddItem item, 0
page.moddir = "Talmire"
Check page.MODDir = "Talmire", "MODDir written and read in other cases"
page.LoadData
bot = "Brimvale  pl_jc.def" & vbTab & vbTab & "jc_base3 5"
page.AddBot bot
Check bot = "Brimvale" & vbTab & "pl_jc.def" & vbTab & "jc_base3" & vbTab & "5", _
    "AddBot normalises its argument in place: " & bot
page.StartGame
text = FileText(game & "\Talmire\botnames.cfg")
Check InStr(text, "Ashgrove" & vbTab) = 1, "the roster keeps the bots it had: " & text
Check InStr(text, "Brimvale" & vbTab & "pl_jc.def" & vbTab & "jc_base3" & vbTab & "5" & vbCrLf) > 0, _
    "the roster holds the bot added: " & text
Check page.ComLineBeforeMap = "+set b_skill  1", "ComLineBeforeMap: " & page.ComLineBeforeMap
Check page.ServerCFGFileBeforeMap = "set b_autoskill  0" & vbCrLf & "set b_number 4" & vbCrLf & _
    "set b_arena 0" & vbCrLf & "set b_random 0" & vbCrLf & vbCrLf, "ServerCFGFileBeforeMap"
Check page.ComLineAfterMap = "" And page.ServerCFGFileAfterMap = "" And page.DMFlags = 0, _
    "the texts after the map and DMFlags"
page.SaveData
Check shell.RegRead("HKCU\Software\VB and VBA Program Settings\Korvale\Addin\Talmire\Settings\NumBots") = "4", _
    "SaveData stored NumBots where RegRead finds it"

On Error Resume Next
item = "Arena"
page.AddItem item, 7
Check Raised() = 5, "an index outside the list is error 5"
page.NoSuchMember
Check Raised() = 438, "an unknown member is error 438"
page.MODDir = "Damaged"
page.LoadBotNames
Check Raised() = 75, "a roster that is a folder is error 75"
Check InStr(description, "it is a folder, not a file") > 0, "the error's description: " & description
page.MODDir = "Missing"
page.StartGame
Check Raised() = 1000, "a roster that cannot be written is error 1000 when nobody answers"
On Error GoTo 0

Dim box
Set box = CreateObject("KorvaleAddin.KorvaleNumberBox")
box.Min = 0
box.MAX = 255
box.Value = "12abc"
Check box.value = "12", "Value is normalised: " & box.Value
On Error Resume Next
box.Min = 40000
Check Raised() = 6, "a 16-bit property given 40000 is an overflow"
On Error GoTo 0
Check box.Min = 0, "Min keeps its value after the overflow"
On Error Resume Next
box.Value = "1e999"
Check Raised() = 6, "a Value beyond a double is an overflow"
On Error GoTo 0
Check box.Value = "12", "Value keeps its number after the overflow: " & box.Value
Check box.Font.Size > 0, "Font is a font object"

WScript.Echo "script: " & failures & " failed"
WScript.Quit failures
