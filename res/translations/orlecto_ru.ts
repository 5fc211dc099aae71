<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Orlecto Version</source>
        <translation>Версия Orlecto</translation>
    </message>
    <message>
        <source>About Orlecto</source>
        <translation>О программе Orlecto</translation>
    </message>
    <message>
        <source>Orlecto Version %1</source>
        <translation>Orlecto, версия %1</translation>
    </message>
</context>
<context>
    <name>CAppearancePage</name>
    <message>
        <source>Time format</source>
        <translation>Формат времени</translation>
    </message>
    <message>
        <source>Edit t&amp;ime formats ...</source>
        <translation>Форматы &amp;времени...</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Формат даты</translation>
    </message>
    <message>
        <source>Edit &amp;date formats ...</source>
        <translation>Форматы дат&amp;ы...</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Названия</translation>
    </message>
    <message>
        <source>Language of names</source>
        <translation>Язык названий</translation>
    </message>
    <message>
        <source>&amp;Time before Date</source>
        <translation>Время &amp;перед датой</translation>
    </message>
    <message>
        <source>Date &amp;before Time</source>
        <translation>Дата перед вр&amp;еменем</translation>
    </message>
    <message>
        <source>&amp;One line</source>
        <translation>Одна стро&amp;ка</translation>
    </message>
    <message>
        <source>T&amp;wo lines</source>
        <translation>Две строк&amp;и</translation>
    </message>
    <message>
        <source>Po&amp;sition</source>
        <translation>Поло&amp;жение</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>Положение по X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Положение по Y</translation>
    </message>
    <message>
        <source>&amp;Font ...</source>
        <translation>&amp;Шрифт...</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Выравн.</translation>
    </message>
    <message>
        <source>Left
Center
Right</source>
        <translation>Влево
По центру
Вправо</translation>
    </message>
    <message>
        <source>O&amp;utline</source>
        <translation>Кон&amp;тур</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Цвет</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Цвет текста</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation>Цвет контура</translation>
    </message>
    <message>
        <source>T&amp;ransparency</source>
        <translation>П&amp;розрачность</translation>
    </message>
    <message>
        <source>Text transparency</source>
        <translation>Прозрачность текста</translation>
    </message>
    <message>
        <source>Outline transparency</source>
        <translation>Прозрачность контура</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Цвет текста</translation>
    </message>
    <message>
        <source>Outline colour</source>
        <translation>Цвет контура</translation>
    </message>
    <message>
        <source>&lt;empty&gt;</source>
        <translation>&lt;пусто&gt;</translation>
    </message>
    <message>
        <source>Language of day and month names</source>
        <translation>Язык названий дней и месяцев</translation>
    </message>
</context>
<context>
    <name>CFormatListDlg</name>
    <message>
        <source>Picture</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Шаблоны</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Изменить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Example for Tuesday, May 07 2002, 09:03:07 AM</source>
        <translation>Пример для вторника, 7 мая 2002 г., 09:03:07</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Формат времени</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Формат даты</translation>
    </message>
</context>
<context>
    <name>CHelpWnd</name>
    <message>
        <source>Orlecto Help</source>
        <translation>Справка Orlecto</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>&amp;S T A R T</source>
        <translation>&amp;С Т А Р Т</translation>
    </message>
    <message>
        <source> &lt;&lt; &amp;Prev</source>
        <translation> &lt;&lt; &amp;Назад</translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation>&amp;Далее &gt;&gt;</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Вы&amp;ход</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Спр&amp;авка</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Об Orlecto</translation>
    </message>
    <message>
        <source>&amp;S T O P</source>
        <translation>&amp;С Т О П</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>At 100 % the window does not fit on this screen (%1 x %2)</source>
        <translation>При 100 % окно не помещается на этом экране (%1 x %2)</translation>
    </message>
</context>
<context>
    <name>COutputsDlg</name>
    <message>
        <source>sst: script and BMPs</source>
        <translation>sst: сценарий и BMP</translation>
    </message>
    <message>
        <source>spumux: XML and PNGs</source>
        <translation>spumux: XML и PNG</translation>
    </message>
    <message>
        <source>srt: SubRip</source>
        <translation>srt: SubRip</translation>
    </message>
    <message>
        <source>vtt: WebVTT</source>
        <translation>vtt: WebVTT</translation>
    </message>
    <message>
        <source>chapters: chapter list</source>
        <translation>chapters: список глав</translation>
    </message>
    <message>
        <source>dvd: DVD-Video folder</source>
        <translation>dvd: папка DVD-Video</translation>
    </message>
    <message>
        <source>iso: its disc image</source>
        <translation>iso: образ диска</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Субтитры</translation>
    </message>
    <message>
        <source>New scene after a jump of (s):</source>
        <translation>Новая сцена после скачка (с):</translation>
    </message>
    <message>
        <source>Subtitles shown from the start</source>
        <translation>Субтитры видны с начала</translation>
    </message>
    <message>
        <source>Subtitle language (two letters):</source>
        <translation>Язык субтитров (две буквы):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>mkv: Matroska file</source>
        <translation>mkv: файл Matroska</translation>
    </message>
    <message>
        <source>Scenes, the disc and the file</source>
        <translation>Сцены, диск и файл</translation>
    </message>
    <message>
        <source>Matroska subtitles shown from the start</source>
        <translation>Субтитры Matroska видны с начала</translation>
    </message>
    <message>
        <source>mp4: to watch, dated</source>
        <translation>mp4: видео с датой</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Качество:</translation>
    </message>
    <message>
        <source>MP4 quality</source>
        <translation>Качество MP4</translation>
    </message>
</context>
<context>
    <name>CRecordingClockDlg</name>
    <message>
        <source>Clock shift</source>
        <translation>Сдвиг часов</translation>
    </message>
    <message>
        <source>days</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>чч:мм:сс</translation>
    </message>
    <message>
        <source>Set from this frame ...</source>
        <translation>По этому кадру...</translation>
    </message>
    <message>
        <source>Show the time as the camera recorded it</source>
        <translation>Показывать время так, как его записала камера</translation>
    </message>
    <message>
        <source>Hold the caption over dropouts of up to</source>
        <translation>Держать надпись при выпадениях до</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>кадров</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Recording clock</source>
        <translation>Часы записи</translation>
    </message>
    <message>
        <source>Set from this frame</source>
        <translation>По этому кадру</translation>
    </message>
    <message>
        <source>What date and time does this frame really show?</source>
        <translation>Какие дата и время на самом деле у этого кадра?</translation>
    </message>
    <message>
        <source>Date and time the frame really shows</source>
        <translation>Настоящие дата и время кадра</translation>
    </message>
    <message>
        <source>Shift direction</source>
        <translation>Направление сдвига</translation>
    </message>
    <message>
        <source>Shift days</source>
        <translation>Дни сдвига</translation>
    </message>
    <message>
        <source>Shift hours, minutes and seconds</source>
        <translation>Часы, минуты и секунды сдвига</translation>
    </message>
    <message>
        <source>Dropout frames held</source>
        <translation>Кадров выпадения удерживать</translation>
    </message>
    <message>
        <source>This frame shows %1.</source>
        <translation>На этом кадре %1.</translation>
    </message>
    <message>
        <source>This frame has no recording time.</source>
        <translation>У этого кадра нет времени записи.</translation>
    </message>
    <message>
        <source>Counting the frames the shift pushes outside 1970 to 2038: %1%</source>
        <translation>Подсчёт кадров, которые сдвиг выводит за пределы 1970–2038: %1%</translation>
    </message>
    <message>
        <source>The shift pushes no frame outside 1970 to 2038.</source>
        <translation>Сдвиг не выводит ни одного кадра за пределы 1970–2038.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n frames are pushed outside 1970 to 2038 and get no recording time.</source>
        <translation>
            <numerusform>%1 из %n кадра выходят за пределы 1970–2038 и остаются без времени записи.</numerusform>
            <numerusform>%1 из %n кадров выходят за пределы 1970–2038 и остаются без времени записи.</numerusform>
            <numerusform>%1 из %n кадров выходят за пределы 1970–2038 и остаются без времени записи.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CSourcePage</name>
    <message>
        <source>&amp;Source AVI ...</source>
        <translation>&amp;Исходный клип...</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Исходный клип</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Формат:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Длина:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>DV clips (*.avi *.dv *.dif *.mov *.mkv)</source>
        <translation>Клипы DV (*.avi *.dv *.dif *.mov *.mkv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>CSpinButton</name>
    <message>
        <source>Increase</source>
        <translation>Больше</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Меньше</translation>
    </message>
</context>
<context>
    <name>CSummaryPage</name>
    <message>
        <source>SOURCE:</source>
        <translation>ИСТОЧНИК:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Формат:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Длительность:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>TARGET:</source>
        <translation>ЦЕЛЬ:</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Шаг:</translation>
    </message>
    <message>
        <source>Outputs:</source>
        <translation>Результаты:</translation>
    </message>
    <message>
        <source>Clock:</source>
        <translation>Часы:</translation>
    </message>
    <message>
        <source>Names:</source>
        <translation>Названия:</translation>
    </message>
    <message>
        <source>Subpictures:</source>
        <translation>Субтитров:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Прошло:</translation>
    </message>
    <message>
        <source>Stage:</source>
        <translation>Этап:</translation>
    </message>
    <message>
        <source>in this machine&apos;s time zone, unshifted</source>
        <translation>местное время, без сдвига</translation>
    </message>
    <message>
        <source>%1 %2%, left %3</source>
        <translation>%1 %2%, осталось %3</translation>
    </message>
    <message>
        <source>done</source>
        <translation>готово</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>остановлено</translation>
    </message>
    <message>
        <source>ended by an error</source>
        <translation>прервано ошибкой</translation>
    </message>
</context>
<context>
    <name>CTargetPage</name>
    <message>
        <source>Tar&amp;get ...</source>
        <translation>&amp;Целевой файл...</translation>
    </message>
    <message>
        <source>Target folder</source>
        <translation>Целевая папка</translation>
    </message>
    <message>
        <source>Target file name</source>
        <translation>Имя целевого файла</translation>
    </message>
    <message>
        <source>Su&amp;btitles step</source>
        <translation>&amp;Шаг субтитров</translation>
    </message>
    <message>
        <source>one &amp;second</source>
        <translation>се&amp;кунда</translation>
    </message>
    <message>
        <source>one &amp;minute</source>
        <translation>&amp;минута</translation>
    </message>
    <message>
        <source>one &amp;day</source>
        <translation>д&amp;ень</translation>
    </message>
    <message>
        <source>Ou&amp;tputs</source>
        <translation>&amp;Результаты</translation>
    </message>
    <message>
        <source>Chosen outputs</source>
        <translation>Выбранные результаты</translation>
    </message>
    <message>
        <source>&amp;Outputs ...</source>
        <translation>&amp;Выбор...</translation>
    </message>
    <message>
        <source>Recording &amp;clock ...</source>
        <translation>&amp;Часы записи...</translation>
    </message>
    <message>
        <source>Recording clock</source>
        <translation>Часы записи</translation>
    </message>
    <message>
        <source>Subtitle Script File (*.sst)</source>
        <translation>Файл сценария субтитров (*.sst)</translation>
    </message>
    <message>
        <source>Folder not empty!
As a result of work of the program very many files will be created.
It is recommended to choose an empty folder or to create new.</source>
        <translation>Папка не пуста!
Программа создаст в ней очень много файлов.
Рекомендуется выбрать пустую папку или создать новую.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
</context>
<context>
    <name>ClipFacts</name>
    <message>
        <source>Raw DV</source>
        <translation>DV без контейнера</translation>
    </message>
    <message>
        <source>QuickTime DV</source>
        <translation>DV в QuickTime</translation>
    </message>
    <message>
        <source>Matroska DV</source>
        <translation>DV в Matroska</translation>
    </message>
    <message>
        <source>DV Type%1</source>
        <translation>DV, тип %1</translation>
    </message>
    <message>
        <source>%1x%2, %3 fps (%4)</source>
        <translation>%1x%2, %3 кадр/с (%4)</translation>
    </message>
    <message>
        <source>%1 (%2 f)</source>
        <translation>%1 (%2 к.)</translation>
    </message>
</context>
<context>
    <name>ClockChoices</name>
    <message numerus="yes">
        <source>%n day</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message>
        <source>as recorded</source>
        <translation>как записано</translation>
    </message>
    <message>
        <source>shifted by %1</source>
        <translation>сдвиг %1</translation>
    </message>
    <message numerus="yes">
        <source>dropouts up to %n frame held</source>
        <translation>
            <numerusform>выпадения до %n кадра удерживаются</numerusform>
            <numerusform>выпадения до %n кадров удерживаются</numerusform>
            <numerusform>выпадения до %n кадров удерживаются</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>dropouts up to %n frames held</source>
        <translation>
            <numerusform>выпадения до %n кадра удерживаются</numerusform>
            <numerusform>выпадения до %n кадров удерживаются</numerusform>
            <numerusform>выпадения до %n кадров удерживаются</numerusform>
        </translation>
    </message>
    <message>
        <source>Clock: %1</source>
        <translation>Часы: %1</translation>
    </message>
</context>
<context>
    <name>FileFault</name>
    <message>
        <source>the file ends inside its header</source>
        <translation>файл кончается внутри заголовка</translation>
    </message>
    <message>
        <source>the file ends before its index</source>
        <translation>файл кончается до индекса</translation>
    </message>
    <message>
        <source>the file ends inside this frame</source>
        <translation>файл кончается внутри этого кадра</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
</context>
<context>
    <name>JobStage</name>
    <message>
        <source>scanning</source>
        <translation>просмотр клипа</translation>
    </message>
    <message>
        <source>encoding</source>
        <translation>кодирование</translation>
    </message>
    <message>
        <source>authoring</source>
        <translation>сборка DVD</translation>
    </message>
    <message>
        <source>writing the image</source>
        <translation>запись образа</translation>
    </message>
    <message>
        <source>muxing</source>
        <translation>сборка файла</translation>
    </message>
    <message>
        <source>encoding the MP4</source>
        <translation>кодирование MP4</translation>
    </message>
</context>
<context>
    <name>LanguageChoices</name>
    <message>
        <source>en</source>
        <comment>The code of this translation&apos;s language: the list names every language in it</comment>
        <translation>ru</translation>
    </message>
    <message>
        <source>Your language</source>
        <translation>Ваш язык</translation>
    </message>
    <message>
        <source>your language</source>
        <translation>ваш язык</translation>
    </message>
</context>
<context>
    <name>LeftOverFiles</name>
    <message numerus="yes">
        <source>%n bitmap named %1 from an earlier run is left in the folder</source>
        <translation>
            <numerusform>В папке остался %n BMP-файл %1 от прошлого запуска</numerusform>
            <numerusform>В папке остались %n BMP-файла %1 от прошлого запуска</numerusform>
            <numerusform>В папке осталось %n BMP-файлов %1 от прошлого запуска</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bitmaps named %1 from an earlier run are left in the folder</source>
        <translation>
            <numerusform>В папке остался %n BMP-файл %1 от прошлого запуска</numerusform>
            <numerusform>В папке остались %n BMP-файла %1 от прошлого запуска</numerusform>
            <numerusform>В папке осталось %n BMP-файлов %1 от прошлого запуска</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n PNG named %1 from an earlier run is left in the folder</source>
        <translation>
            <numerusform>В папке остался %n PNG-файл %1 от прошлого запуска</numerusform>
            <numerusform>В папке остались %n PNG-файла %1 от прошлого запуска</numerusform>
            <numerusform>В папке осталось %n PNG-файлов %1 от прошлого запуска</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n PNGs named %1 from an earlier run are left in the folder</source>
        <translation>
            <numerusform>В папке остался %n PNG-файл %1 от прошлого запуска</numerusform>
            <numerusform>В папке остались %n PNG-файла %1 от прошлого запуска</numerusform>
            <numerusform>В папке осталось %n PNG-файлов %1 от прошлого запуска</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture named %1 from an earlier run is left in the folder</source>
        <translation>
            <numerusform>В папке осталось %n изображение %1 от прошлого запуска</numerusform>
            <numerusform>В папке остались %n изображения %1 от прошлого запуска</numerusform>
            <numerusform>В папке осталось %n изображений %1 от прошлого запуска</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures named %1 from an earlier run are left in the folder</source>
        <translation>
            <numerusform>В папке осталось %n изображение %1 от прошлого запуска</numerusform>
            <numerusform>В папке остались %n изображения %1 от прошлого запуска</numerusform>
            <numerusform>В папке осталось %n изображений %1 от прошлого запуска</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 from an earlier run is left in the folder</source>
        <translation>В папке остался файл от прошлого запуска: %1</translation>
    </message>
    <message>
        <source>%1 from an earlier run are left in the folder</source>
        <translation>В папке остались файлы от прошлого запуска: %1</translation>
    </message>
</context>
<context>
    <name>RunEnd</name>
    <message numerus="yes">
        <source>%n subpicture</source>
        <translation>
            <numerusform>%n субтитр</numerusform>
            <numerusform>%n субтитра</numerusform>
            <numerusform>%n субтитров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n subpictures</source>
        <translation>
            <numerusform>%n субтитр</numerusform>
            <numerusform>%n субтитра</numerusform>
            <numerusform>%n субтитров</numerusform>
        </translation>
    </message>
    <message>
        <source>the clip could not be read</source>
        <translation>клип не удалось прочитать</translation>
    </message>
    <message>
        <source>the script could not be created</source>
        <translation>сценарий не удалось создать</translation>
    </message>
    <message>
        <source>the outputs could not be written</source>
        <translation>результаты не удалось записать</translation>
    </message>
    <message>
        <source>Finished: %1 in %2</source>
        <translation>Готово: %1 за %2</translation>
    </message>
    <message>
        <source>Stopped at %1: %2 written</source>
        <translation>Остановлено на %1: записано %2</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
</context>
<context>
    <name>StepChoice</name>
    <message>
        <source>1 sec.</source>
        <translation>1 с</translation>
    </message>
    <message>
        <source>1 min.</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 день</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>About Orlecto</source>
        <translation>О программе Orlecto</translation>
    </message>
    <message>
        <source>Programm help</source>
        <translation>Справка по программе</translation>
    </message>
    <message>
        <source>This file is not RIFF AVI</source>
        <translation>Этот файл не является файлом RIFF AVI</translation>
    </message>
    <message>
        <source>This file not DV format</source>
        <translation>Этот файл не в формате DV</translation>
    </message>
    <message>
        <source>AVI header read error</source>
        <translation>Ошибка чтения заголовка AVI</translation>
    </message>
    <message>
        <source>AVI stream header read error</source>
        <translation>Ошибка чтения заголовка потока AVI</translation>
    </message>
    <message>
        <source>Index read error</source>
        <translation>Ошибка чтения индекса</translation>
    </message>
    <message>
        <source>Insufficient memory for this operation</source>
        <translation>Недостаточно памяти для этой операции</translation>
    </message>
    <message>
        <source>Frame read error</source>
        <translation>Ошибка чтения кадра</translation>
    </message>
    <message>
        <source>Frame position error</source>
        <translation>Ошибка позиции кадра</translation>
    </message>
    <message>
        <source>This file is not a DV clip: it is neither AVI, raw DV, QuickTime nor Matroska
%s</source>
        <translation>Этот файл не является клипом DV: это не AVI, не DV без контейнера, не QuickTime и не Matroska
%s</translation>
    </message>
    <message>
        <source>This file holds no DV video
%s</source>
        <translation>В этом файле нет видео DV
%s</translation>
    </message>
    <message>
        <source>The frames this file lists reach past its end: the file is cut short
%s</source>
        <translation>Перечисленные в файле кадры выходят за его конец: файл обрезан
%s</translation>
    </message>
    <message>
        <source>This file is damaged: its frames cannot be found
%s</source>
        <translation>Этот файл повреждён: его кадры не удаётся найти
%s</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Ошибка!</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Кадры</translation>
    </message>
    <message>
        <source>Cannot write the subpicture file %s: %s</source>
        <translation>Не удаётся записать файл субтитра %s: %s</translation>
    </message>
    <message>
        <source>Cannot create the subtitle script %s: %s</source>
        <translation>Не удаётся создать сценарий субтитров %s: %s</translation>
    </message>
    <message>
        <source>Cannot write the subtitle script %s: %s</source>
        <translation>Не удаётся записать сценарий субтитров %s: %s</translation>
    </message>
    <message>
        <source>The settings file %s cannot be read (line %d). The program uses the default settings and leaves the file as it is.</source>
        <translation>Не удаётся прочитать файл настроек %s (строка %d). Программа использует настройки по умолчанию и оставляет файл как есть.</translation>
    </message>
    <message>
        <source>In the settings file %s, these values cannot be used and take their defaults: %s. The file keeps them as they are until the program saves its settings.</source>
        <translation>В файле настроек %s эти значения не могут быть использованы и заменены значениями по умолчанию: %s. В файле они остаются как есть, пока программа не сохранит настройки.</translation>
    </message>
    <message>
        <source>The settings file %s cannot be written: %s. The program uses its settings, but changes will not be saved.</source>
        <translation>Не удаётся записать файл настроек %s: %s. Программа использует его настройки, но изменения не будут сохранены.</translation>
    </message>
    <message>
        <source>Invalid format. See help.</source>
        <translation>Неверный формат. См. справку.</translation>
    </message>
    <message>
        <source>A picture has at most 29 characters.</source>
        <translation>Шаблон может содержать не более 29 символов.</translation>
    </message>
    <message>
        <source>The name of this font is too long to be stored (at most 31 bytes).</source>
        <translation>Имя этого шрифта слишком длинное для сохранения (не более 31 байта).</translation>
    </message>
    <message>
        <source>Cannot create the subtitle file %s: %s</source>
        <translation>Не удаётся создать файл субтитров %s: %s</translation>
    </message>
    <message>
        <source>Cannot write the subtitle file %s: %s</source>
        <translation>Не удаётся записать файл субтитров %s: %s</translation>
    </message>
    <message>
        <source>No DVD is made: %s. The other outputs are written.</source>
        <translation>DVD не создаётся: %s. Остальные результаты записываются.</translation>
    </message>
    <message>
        <source>The DVD was not made: %s</source>
        <translation>DVD не создан: %s</translation>
    </message>
    <message>
        <source>Nothing was written: %s stands where an output file goes, and is not replaced: %s</source>
        <translation>Ничего не записано: на месте выходного файла находится %s, и он не заменяется: %s</translation>
    </message>
    <message>
        <source>The file %s was removed, replaced or changed by another program while this run wrote it. The run is stopped.</source>
        <translation>Файл %s был удалён, заменён или изменён другой программой во время записи. Запуск остановлен.</translation>
    </message>
    <message>
        <source>Choice of source DV clip: AVI, raw DV (.dv, .dif), QuickTime (.mov) or Matroska (.mkv)</source>
        <translation>Выбор исходного клипа DV: AVI, DV без контейнера (.dv, .dif), QuickTime (.mov) или Matroska (.mkv)</translation>
    </message>
    <message>
        <source>Choice target path and file name pattern</source>
        <translation>Выбор целевой папки и шаблона имён файлов</translation>
    </message>
    <message>
        <source>Path, where the subtitles will be created</source>
        <translation>Папка, в которой будут созданы субтитры</translation>
    </message>
    <message>
        <source>Source AVI path</source>
        <translation>Путь к исходному клипу</translation>
    </message>
    <message>
        <source>Pattern for file names</source>
        <translation>Шаблон имён файлов</translation>
    </message>
    <message>
        <source>Preview slider</source>
        <translation>Ползунок просмотра</translation>
    </message>
    <message>
        <source>Preview zoom 100%</source>
        <translation>Масштаб просмотра 100 %</translation>
    </message>
    <message>
        <source>Preview zoom 50%</source>
        <translation>Масштаб просмотра 50 %</translation>
    </message>
    <message>
        <source>X - position of text</source>
        <translation>Положение текста по X</translation>
    </message>
    <message>
        <source>Y - position of text</source>
        <translation>Положение текста по Y</translation>
    </message>
    <message>
        <source>Select date format</source>
        <translation>Выбор формата даты</translation>
    </message>
    <message>
        <source>Edit pattern here</source>
        <translation>Изменение шаблона</translation>
    </message>
    <message>
        <source>Choice font for text</source>
        <translation>Выбор шрифта текста</translation>
    </message>
    <message>
        <source>Select time format</source>
        <translation>Выбор формата времени</translation>
    </message>
    <message>
        <source>Change date and time order</source>
        <translation>Порядок даты и времени</translation>
    </message>
    <message>
        <source>Set 1 second step</source>
        <translation>Шаг в 1 секунду</translation>
    </message>
    <message>
        <source>Choice transparency for text</source>
        <translation>Прозрачность текста</translation>
    </message>
    <message>
        <source>Set 1 minute step</source>
        <translation>Шаг в 1 минуту</translation>
    </message>
    <message>
        <source>Choice transparency for texts border</source>
        <translation>Прозрачность контура текста</translation>
    </message>
    <message>
        <source>Set 1 day step</source>
        <translation>Шаг в 1 день</translation>
    </message>
    <message>
        <source>Select text align</source>
        <translation>Выравнивание текста</translation>
    </message>
    <message>
        <source>Previous settings page</source>
        <translation>Предыдущая страница настроек</translation>
    </message>
    <message>
        <source>Next settings page</source>
        <translation>Следующая страница настроек</translation>
    </message>
    <message>
        <source>Start / Stop subtitles creating</source>
        <translation>Запуск и остановка создания субтитров</translation>
    </message>
    <message>
        <source>Clips timecode</source>
        <translation>Тайм-код клипа</translation>
    </message>
    <message>
        <source>Enable / disable text border</source>
        <translation>Включить или выключить контур текста</translation>
    </message>
    <message>
        <source>Edit time formats</source>
        <translation>Изменить форматы времени</translation>
    </message>
    <message>
        <source>Edit date formats</source>
        <translation>Изменить форматы даты</translation>
    </message>
    <message>
        <source>Add pattern from edit to list</source>
        <translation>Добавить шаблон из поля в список</translation>
    </message>
    <message>
        <source>Remove pattern from list</source>
        <translation>Удалить шаблон из списка</translation>
    </message>
    <message>
        <source>Update pattern</source>
        <translation>Изменить шаблон</translation>
    </message>
    <message>
        <source>Leave the programm</source>
        <translation>Выйти из программы</translation>
    </message>
    <message>
        <source>This file cannot be opened</source>
        <translation>Этот файл не удаётся открыть</translation>
    </message>
    <message>
        <source>The video file was not made: %s</source>
        <translation>Видеофайл не создан: %s</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>Not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
    <message>
        <source>It is a symbolic link</source>
        <translation>Это символическая ссылка</translation>
    </message>
</context>
<context>
    <name>TargetNames</name>
    <message>
        <source>a tab</source>
        <translation>символ табуляции</translation>
    </message>
    <message>
        <source>a line feed</source>
        <translation>перевод строки</translation>
    </message>
    <message>
        <source>a carriage return</source>
        <translation>возврат каретки</translation>
    </message>
    <message>
        <source>%1 %2 holds %3, which the subtitle script cannot carry</source>
        <translation>%1 %2 содержит %3, а сценарий субтитров не может его передать</translation>
    </message>
    <message>
        <source>the folder %1 is missing</source>
        <translation>папка %1 не существует</translation>
    </message>
    <message>
        <source>cannot use the folder %1: %2</source>
        <translation>не удаётся использовать папку %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 не является папкой</translation>
    </message>
    <message>
        <source>the pattern %1 is too long: its file names take up to %2 bytes, and the folder takes names of at most %3</source>
        <translation>шаблон %1 слишком длинный: имена его файлов занимают до %2 байт, а папка допускает имена не длиннее %3</translation>
    </message>
    <message>
        <source>the folder name</source>
        <translation>имя папки</translation>
    </message>
    <message>
        <source>the pattern</source>
        <translation>шаблон</translation>
    </message>
</context>
</TS>
