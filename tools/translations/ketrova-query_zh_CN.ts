<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>参数：</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>显示命令行选项的帮助。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>显示包括 Qt 特有选项的帮助。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>显示版本信息。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知选项“%1”。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知选项：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>“%1”之后缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>“%1”之后不应有值。</translation>
    </message>
</context>
<context>
    <name>QueryTool</name>
    <message>
        <source>Try &apos;ketrova-query --help&apos; for details.
</source>
        <translation>详见 &apos;ketrova-query --help&apos;。
</translation>
    </message>
    <message>
        <source>there is no sura %1: suras are numbered 1 to 114</source>
        <translation>没有第 %1 章：章的编号是 1 到 114</translation>
    </message>
    <message>
        <source>the scripture file has no sura %1</source>
        <translation>经文文件中没有第 %1 章</translation>
    </message>
    <message>
        <source>sura %1 has %2 verses</source>
        <translation>第 %1 章只有 %2 节</translation>
    </message>
    <message>
        <source>the range ends before it starts</source>
        <translation>节的范围要从小到大</translation>
    </message>
    <message>
        <source>the scripture file does not give its pages</source>
        <translation>经文文件中没有分页的数据</translation>
    </message>
    <message>
        <source>the scripture file does not give its juz</source>
        <translation>经文文件中没有分卷的数据</translation>
    </message>
    <message>
        <source>there is no page %1: pages are numbered 1 to %2</source>
        <translation>没有第 %1 页：页码是 1 到 %2</translation>
    </message>
    <message>
        <source>there is no juz %1: juz are numbered 1 to %2</source>
        <translation>没有第 %1 卷：卷的编号是 1 到 %2</translation>
    </message>
    <message>
        <source>Searches the scripture file the way the Ketrova reader does.

Exit status: 0 when something matched, 1 when nothing did, 2 on an error:
wrong arguments, or a scripture file that cannot be opened, that the XML
reader stopped on, or that holds no verse (what was found is still printed).</source>
        <translation>像 Ketrova 阅读器一样查找经文文件。

退出状态：查到内容为 0，没有查到为 1，出错为 2：
参数有误，或经文文件无法打开、XML 读取中途出错或其中没有经文（查到的内容仍会输出）。</translation>
    </message>
    <message>
        <source>Scripture file (default: Tavrel.xml in the working directory, else the installed one).</source>
        <translation>经文文件（默认：当前目录中的 Tavrel.xml，没有时用安装的那个）。</translation>
    </message>
    <message>
        <source>Verses containing every word of TEXT, case-sensitive, in any order; blanks part words, double quotes (&quot;...&quot; or “...”) hold a phrase. Traditional characters that find nothing are searched again as simplified ones. A verse reference (2:255, 2:255-257, 2) is looked up instead. With --sura N, only the verses of sura N. Words with Arabic letters are searched in the Arabic original, without vowel and recitation marks and tatweel, with the alef forms as alef and alef maksura as yeh.</source>
        <translation>含有“文字”中每个词的经文，区分大小写，不论先后；空格分开词，双引号（&quot;...&quot; 或 “...”）中的是一个短语。繁体字查不到时按简体字再查。经文出处（2:255、2:255-257、2）按出处查找。加 --sura N 时只要第 N 章的经文。含阿拉伯字母的词在阿拉伯原文中查找，不计元音符号、诵读符号和延长线，各种 alef 都当作 alef，alef maksura 当作 yeh。</translation>
    </message>
    <message>
        <source>The verses of a reference: 2:255, 2：255, 2:255-257 (a range within one sura) or 2 (a whole sura).</source>
        <translation>出处所指的经文：2:255、2：255、2:255-257（一章之内的范围）或 2（整章）。</translation>
    </message>
    <message>
        <source>Every verse of sura N (0: every sura).</source>
        <translation>第 N 章的全部经文（0：所有的章）。</translation>
    </message>
    <message>
        <source>Only aya M of that sura (0: the whole sura).</source>
        <translation>只要这一章的第 M 节（0：整章）。</translation>
    </message>
    <message>
        <source>Every verse of juz N (1 to 30), as the keyword 第N卷 reads it.</source>
        <translation>第 N 卷（1 到 30）的全部经文，与关键字 第N卷 相同。</translation>
    </message>
    <message>
        <source>Every verse of page N (1 to 604) of the standard printed copy, as the keyword 第N页 reads it.</source>
        <translation>标准印本第 N 页（1 到 604）的全部经文，与关键字 第N页 相同。</translation>
    </message>
    <message>
        <source>Where whole suras are printed (--all, --sura N, a whole sura&apos;s reference, --juz, --page), a heading line before each sura&apos;s first verse and, but for suras 1 and 9, the basmala: lines without a verse key.</source>
        <translation>输出整章时（--all、--sura N、整章的出处、--juz、--page），在每章第一节前加一行章首标题，除第 1、9 章外再加奉安拉之名：这些行没有经文出处。</translation>
    </message>
    <message>
        <source>Every verse, in order.</source>
        <translation>全部经文，按顺序。</translation>
    </message>
    <message>
        <source>Print each verse&apos;s Arabic original on the line after it.</source>
        <translation>在每节后面的一行输出它的阿拉伯原文。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--%1 given more than once</source>
        <translation>--%1 给了不止一次</translation>
    </message>
    <message>
        <source>--aya needs --sura</source>
        <translation>--aya 需要 --sura</translation>
    </message>
    <message>
        <source>--aya does not go with --keyword</source>
        <translation>--aya 不能和 --keyword 一起用</translation>
    </message>
    <message>
        <source>--sura takes a number, not &apos;%1&apos;</source>
        <translation>--sura 要一个数，不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--aya takes a number, not &apos;%1&apos;</source>
        <translation>--aya 要一个数，不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--aya needs a sura from 1 to 114, not --sura 0</source>
        <translation>--aya 需要 1 到 114 中的一章，不能是 --sura 0</translation>
    </message>
    <message>
        <source>--%1 takes a number, not &apos;%2&apos;</source>
        <translation>--%1 要一个数，不是 &apos;%2&apos;</translation>
    </message>
    <message>
        <source>not a verse reference: &apos;%1&apos;</source>
        <translation>不是经文出处：&apos;%1&apos;</translation>
    </message>
    <message>
        <source>--sura with --keyword takes a sura from 1 to 114</source>
        <translation>和 --keyword 一起用的 --sura 要 1 到 114 中的一章</translation>
    </message>
    <message>
        <source>nothing matched &apos;%1&apos;; found as simplified &apos;%2&apos;</source>
        <translation>&apos;%1&apos; 没有查到；按简体 &apos;%2&apos; 查到</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>REF</source>
        <translation>出处</translation>
    </message>
    <message>
        <source>give exactly one of --keyword, --ref, --sura, --juz, --page and --all</source>
        <translation>--keyword、--ref、--sura、--juz、--page 和 --all 须给出且只给出一个</translation>
    </message>
    <message>
        <source>nothing matched &apos;%1&apos; (this build does not search traditional characters as simplified ones)</source>
        <translation>&apos;%1&apos; 没有查到（这个版本不会把繁体字转成简体字再查）</translation>
    </message>
    <message>
        <source>nothing matched &apos;%1&apos;</source>
        <translation>&apos;%1&apos; 没有查到</translation>
    </message>
    <message>
        <source>Into a pipe or a file it writes UTF-8 with LF line ends; into a Windows console, text that the console shows correctly whatever its code page.</source>
        <translation>输出到管道或文件时用 UTF-8 编码、LF 换行；输出到 Windows 控制台时，无论控制台用哪个代码页都能正确显示。</translation>
    </message>
    <message>
        <source>no translation &apos;%1&apos;; there are: %2</source>
        <translation>没有译本 &apos;%1&apos;；现有：%2</translation>
    </message>
    <message>
        <source>--translation %1 given more than once</source>
        <translation>--translation %1 给了不止一次</translation>
    </message>
    <message>
        <source>Print each verse&apos;s line in translation NAME after it (and after its original), and look for a keyword there too, ignoring case and the accents of Latin and Cyrillic letters. Repeatable; NAME as --list-translations prints it.</source>
        <translation>在每节经文（及其原文）之后列出译本“名称”中的那一行，关键字也在其中查找，不分大小写，拉丁字母和西里尔字母不计重音符号。可重复；“名称”即 --list-translations 列出的名称。</translation>
    </message>
    <message>
        <source>List the translations: name, language, translator, source, licence.</source>
        <translation>列出各译本：名称、语言、译者、来源、许可。</translation>
    </message>
    <message>
        <source>usage: ketrova-query [--file PATH] [--arabic] [--translation NAME]... [--traditional] [--headings]
                     --keyword TEXT [--sura N] |
                     --ref REF | --sura N [--aya M] | --juz N | --page N | --all
</source>
        <translation>用法：ketrova-query [--file 路径] [--arabic] [--translation 名称]... [--traditional] [--headings]
                     --keyword 文字 [--sura N] |
                     --ref 出处 | --sura N [--aya M] | --juz N | --page N | --all
</translation>
    </message>
    <message>
        <source>this build cannot write traditional characters (it has no OpenCC)</source>
        <translation>这个版本不能输出繁体字（没有 OpenCC）</translation>
    </message>
    <message>
        <source>Print the Chinese text in traditional characters, character for character (OpenCC&apos;s s2t); a keyword may be typed in either.</source>
        <translation>以繁体字逐字输出中文（OpenCC 的 s2t，不换用词语）；关键字用繁体或简体都可以。</translation>
    </message>
</context>
</TS>
