<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Credits</name>
    <message>
        <source>Ketrova %1，MIT 许可</source>
        <translation>Ketrova %1, MIT licence</translation>
    </message>
    <message>
        <source>译者：%1</source>
        <translation>Translator: %1</translation>
    </message>
    <message>
        <source>经文来源：quran-json 3.1.2，取自古兰经百科全书（quranenc.com）</source>
        <translation>Text: quran-json 3.1.2, from The Noble Qur'an Encyclopedia (quranenc.com)</translation>
    </message>
    <message>
        <source>经文许可：CC BY-SA 4.0（%1）</source>
        <translation>Text licence: CC BY-SA 4.0 (%1)</translation>
    </message>
    <message>
        <source>分卷、分页与叩头节：quran-meta 6.0.17，MIT 许可</source>
        <translation>Juz, pages and prostrations: quran-meta 6.0.17, MIT licence</translation>
    </message>
</context>
<context>
    <name>LoadReport</name>
    <message>
        <source>无法打开经文文件 %1：%2</source>
        <translation>cannot open the scripture file %1: %2</translation>
    </message>
    <message>
        <source>经文文件 %1 第 %2 行第 %3 列有误（%4），此前已载入 %5 节</source>
        <translation>the scripture file %1 has an error at line %2, column %3 (%4); %5 verses were loaded before it</translation>
    </message>
    <message>
        <source>经文文件 %1 中没有经文</source>
        <translation>the scripture file %1 holds no verse</translation>
    </message>
    <message>
        <source>已载入 %1 章，%2 节</source>
        <translation>loaded %1 suras, %2 verses</translation>
    </message>
    <message>
        <source>第 %1 章缺 %2 节、多 %3 节</source>
        <translation>sura %1 lacks %2 verses and has %3 more</translation>
    </message>
    <message>
        <source>第 %1 章缺 %2 节</source>
        <translation>sura %1 lacks %2 verses</translation>
    </message>
    <message>
        <source>第 %1 章多 %2 节</source>
        <translation>sura %1 has %2 verses more</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1等 %2 章</source>
        <translation>%1 and more: %2 suras</translation>
    </message>
    <message>
        <source>经文文件 %1 与标准的 %2 章 %3 节不符：%4；共载入 %5 章，%6 节</source>
        <translation>the scripture file %1 differs from the standard %2 suras and %3 verses: %4; loaded %5 suras, %6 verses</translation>
    </message>
    <message>
        <source>，含阿拉伯原文</source>
        <translation>, with the Arabic original</translation>
    </message>
    <message>
        <source>，其中 %1 节缺阿拉伯原文</source>
        <translation>, %1 of them without the Arabic original</translation>
    </message>
</context>
</TS>