// Writes each translation the reader ships as a file of the scripture's own
// format, headed by a <translation> element that says what it is:
//
//   node translations2xml.mjs OUTDIR SURAHS_DIR DIST_DIR
//
// SURAHS_DIR: quran-json 2.0.0's surahs/ (N.zh.json, Ma Zhonggang's Chinese);
// DIST_DIR: quran-json 3.1.2's dist/ (quran_LANG.json). Run at build time by
// node, which comes with npm; nothing runs it later.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [outDir, surahsDir, distDir] = process.argv.slice(2);
if (!distDir) {
    console.error('usage: node translations2xml.mjs OUTDIR SURAHS_DIR DIST_DIR');
    process.exit(2);
}
const version = (dir) => JSON.parse(readFileSync(join(dir, '..', 'package.json'), 'utf8')).version;

// Translators and sources as quran-json's README names them; the order is the
// one the reader lists them in.
const latest = `quran-json ${version(distDir)}`;
const tanzil = (path) => `${latest} (tanzil.net/trans/${path})`;
const translations = [
    { id: 'mazhonggang', label: '马仲刚', name: '马仲刚译本', translator: '马仲刚 (Ma Zhonggang)',
      language: 'zh', source: `quran-json ${version(surahsDir)} (Al Quran Cloud)` },
    { id: 'en', label: 'Sahih International', name: 'English (Saheeh International)',
      translator: 'Umm Muhammad (Saheeh International)', language: 'en', source: tanzil('en.sahih') },
    { id: 'transliteration', label: 'Transliteration', name: 'English transliteration',
      translator: 'Tanzil.net', language: 'en', field: 'transliteration',
      source: tanzil('en.transliteration') },
    { id: 'bn', label: 'বাংলা', name: 'Bengali (Muhiuddin Khan)', translator: 'Muhiuddin Khan',
      language: 'bn', source: tanzil('bn.bengali') },
    { id: 'es', label: 'Español', name: 'Spanish (Muhammad Isa García)',
      translator: 'Muhammad Isa García', language: 'es', source: tanzil('es.garcia') },
    { id: 'fr', label: 'Français', name: 'French (Muhammad Hamidullah)',
      translator: 'Muhammad Hamidullah', language: 'fr', source: tanzil('fr.hamidullah') },
    { id: 'id', label: 'Indonesia', name: 'Indonesian (Islamic Affairs Ministry)',
      translator: 'Indonesian Islamic Affairs Ministry', language: 'id',
      source: `${latest} (quranenc.com/en/browse/indonesian_affairs)` },
    { id: 'ru', label: 'Русский', name: 'Russian (Elmir Kuliev)', translator: 'Elmir Kuliev',
      language: 'ru', source: tanzil('ru.kuliev') },
    { id: 'sv', label: 'Svenska', name: 'Swedish (Knut Bernström)', translator: 'Knut Bernström',
      language: 'sv', source: tanzil('sv.bernstrom') },
    { id: 'tr', label: 'Türkçe', name: 'Turkish (Directorate of Religious Affairs)',
      translator: 'Turkish Directorate of Religious Affairs', language: 'tr',
      source: tanzil('tr.diyanet') },
    { id: 'ur', label: 'اردو', name: 'Urdu (Abul A\'la Maududi)', translator: 'Abul A\'la Maududi',
      language: 'ur', direction: 'rtl', source: tanzil('ur.maududi') },
];

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');

// Ma Zhonggang's notes are not in the data: their markers ([注], [注1]…) go,
// the bracketed glosses stay.
const withoutNoteMarkers = (text) => text.replace(/\[注[0-9]*\]/g, '');

// [sura, [[aya, text]…]] for each of the 114 suras.
function zhongGang()
{
    const suras = [];
    for (let sura = 1; sura <= 114; ++sura) {
        const data = JSON.parse(readFileSync(join(surahsDir, `${sura}.zh.json`), 'utf8'));
        suras.push([sura, data.verses.map((v) => [v.number, withoutNoteMarkers(v.text)])]);
    }
    return suras;
}

function quranJson(t)
{
    const file = t.field === 'transliteration' ? 'quran_transliteration.json' : `quran_${t.id}.json`;
    const data = JSON.parse(readFileSync(join(distDir, file), 'utf8'));
    return data.map((s) => [s.id, s.verses.map((v) => [v.id, v[t.field ?? 'translation']])]);
}

mkdirSync(outDir, { recursive: true });
translations.forEach((t, index) => {
    const suras = t.id === 'mazhonggang' ? zhongGang() : quranJson(t);
    const lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<quran>'];
    const attributes = { id: t.id, order: String(index + 1), label: t.label, name: t.name,
                         translator: t.translator, language: t.language,
                         direction: t.direction ?? 'ltr', source: t.source,
                         licence: 'CC BY-SA 4.0' };
    lines.push('    <translation ' + Object.entries(attributes)
        .map(([key, value]) => `${key}="${escape(value)}"`).join(' ') + '/>');
    let verses = 0;
    for (const [sura, ayas] of suras) {
        lines.push(`    <sura id="${sura}">`);
        for (const [aya, text] of ayas) {
            if (typeof text !== 'string' || text.length === 0)
                throw new Error(`${t.id}: no text for ${sura}:${aya}`);
            lines.push(`        <aya id="${aya}"><qurantext>${escape(text)}</qurantext></aya>`);
            ++verses;
        }
        lines.push('    </sura>');
    }
    lines.push('</quran>', '');
    if (verses !== 6236)
        throw new Error(`${t.id}: ${verses} verses, not 6236`);
    writeFileSync(join(outDir, `${t.id}.xml`), lines.join('\n'));
});
