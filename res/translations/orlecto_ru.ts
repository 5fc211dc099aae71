<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orlecto Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Orlecto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orlecto Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAppearancePage</name>
    <message>
        <source>Time format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit t&amp;ime formats ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit &amp;date formats ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language of names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Time before Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date &amp;before Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;One line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;wo lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Po&amp;sition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left
Center
Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;utline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;ransparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;empty&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language of day and month names</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFormatListDlg</name>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example for Tuesday, May 07 2002, 09:03:07 AM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CHelpWnd</name>
    <message>
        <source>Orlecto Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>&amp;S T A R T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &lt;&lt; &amp;Prev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;S T O P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At 100 % the window does not fit on this screen (%1 x %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>COutputsDlg</name>
    <message>
        <source>sst: script and BMPs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>spumux: XML and PNGs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>srt: SubRip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vtt: WebVTT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chapters: chapter list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dvd: DVD-Video folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iso: its disc image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scenes and the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New scene after a jump of (s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles shown from the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle language (two letters):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecordingClockDlg</name>
    <message>
        <source>Clock shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set from this frame ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the time as the camera recorded it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold the caption over dropouts of up to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set from this frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What date and time does this frame really show?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and time the frame really shows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift hours, minutes and seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropout frames held</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This frame shows %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This frame has no recording time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting the frames the shift pushes outside 1970 to 2038: %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shift pushes no frame outside 1970 to 2038.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n frames are pushed outside 1970 to 2038 and get no recording time.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CSourcePage</name>
    <message>
        <source>&amp;Source AVI ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DV clips (*.avi *.dv *.dif *.mov *.mkv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSummaryPage</name>
    <message>
        <source>SOURCE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TARGET:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outputs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subpictures:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in this machine&apos;s time zone, unshifted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2%, left %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ended by an error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTargetPage</name>
    <message>
        <source>Tar&amp;get ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Su&amp;btitles step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one &amp;second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one &amp;minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one &amp;day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ou&amp;tputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chosen outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Outputs ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording &amp;clock ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle Script File (*.sst)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder not empty!
As a result of work of the program very many files will be created.
It is recommended to choose an empty folder or to create new.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipFacts</name>
    <message>
        <source>Raw DV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuickTime DV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matroska DV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DV Type%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1x%2, %3 fps (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 f)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClockChoices</name>
    <message numerus="yes">
        <source>%n day</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>as recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shifted by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>dropouts up to %n frame held</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>dropouts up to %n frames held</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JobStage</name>
    <message>
        <source>scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>authoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>writing the image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageChoices</name>
    <message>
        <source>en</source>
        <comment>The code of this translation&apos;s language: the list names every language in it</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>your language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftOverFiles</name>
    <message numerus="yes">
        <source>%n bitmap named %1 from an earlier run is left in the folder</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bitmaps named %1 from an earlier run are left in the folder</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n PNG named %1 from an earlier run is left in the folder</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n PNGs named %1 from an earlier run are left in the folder</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture named %1 from an earlier run is left in the folder</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures named %1 from an earlier run are left in the folder</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 from an earlier run is left in the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 from an earlier run are left in the folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunEnd</name>
    <message numerus="yes">
        <source>%n subpicture</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n subpictures</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>the clip could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the script could not be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the outputs could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished: %1 in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped at %1: %2 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StepChoice</name>
    <message>
        <source>1 sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 min.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>About Orlecto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programm help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not RIFF AVI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file not DV format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVI header read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVI stream header read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient memory for this operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame position error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a DV clip: it is neither AVI, raw DV, QuickTime nor Matroska
%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file holds no DV video
%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frames this file lists reach past its end: the file is cut short
%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is damaged: its frames cannot be found
%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the subpicture file %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the subtitle script %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the subtitle script %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %s cannot be read (line %d). The program uses the default settings and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the settings file %s, these values cannot be used and take their defaults: %s. The file keeps them as they are until the program saves its settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %s cannot be written: %s. The program uses its settings, but changes will not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid format. See help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A picture has at most 29 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of this font is too long to be stored (at most 31 bytes).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the subtitle file %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the subtitle file %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No DVD is made: %s. The other outputs are written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DVD was not made: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written: %s stands where an output file goes, and is not replaced: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %s was removed, replaced or changed by another program while this run wrote it. The run is stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of source DV clip: AVI, raw DV (.dv, .dif), QuickTime (.mov) or Matroska (.mkv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice target path and file name pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path, where the subtitles will be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source AVI path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern for file names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview zoom 100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview zoom 50%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X - position of text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y - position of text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit pattern here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice font for text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select time format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change date and time order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set 1 second step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice transparency for text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set 1 minute step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice transparency for texts border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set 1 day step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select text align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous settings page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next settings page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start / Stop subtitles creating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips timecode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable / disable text border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit time formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit date formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add pattern from edit to list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove pattern from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the programm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>Not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TargetNames</name>
    <message>
        <source>a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a line feed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a carriage return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 holds %3, which the subtitle script cannot carry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot use the folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pattern %1 is too long: its file names take up to %2 bytes, and the folder takes names of at most %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pattern</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
