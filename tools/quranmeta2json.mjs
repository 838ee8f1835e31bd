// Reads where each division of the Quran begins from quran-meta's dist/hafs.js
// and writes them as JSON for quranjson2xml, each start as "sura:aya":
//   node quranmeta2json.mjs HAFS.js VERSION OUTPUT.json
// quran-meta counts verses from 1 over all 6236; its lists start with a
// placeholder 0 and end with 6237, which closes the last division. Run at
// build time only.
import { writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [hafs, version, output] = process.argv.slice(2);
if (!output) {
    console.error('usage: node quranmeta2json.mjs HAFS.js VERSION OUTPUT.json');
    process.exit(1);
}
const meta = await import(pathToFileURL(hafs).href);

// SurahList: [first verse, verse count, ...] per sura, placeholders at both ends.
const suras = meta.SurahList.slice(1, 115);
const total = suras.reduce((sum, sura) => sum + sura[1], 0);
if (suras.length !== 114 || total !== 6236) {
    console.error(`quranmeta2json: ${hafs} gives ${suras.length} suras and ${total} verses`);
    process.exit(1);
}
function reference(verse) {
    for (let s = 0; s < suras.length; ++s) {
        const [first, count] = suras[s];
        if (verse >= first && verse < first + count)
            return `${s + 1}:${verse - first + 1}`;
    }
    throw new Error(`verse ${verse} is outside the Quran`);
}
// The starts alone: no placeholder, no closing 6237.
function starts(list) {
    return list.filter((verse) => verse >= 1 && verse <= total).map(reference);
}

const divisions = {
    source: `quran-meta ${version}`,
    juz: starts(meta.JuzList),
    hizb: starts(meta.HizbQuarterList),
    manzil: starts(meta.ManzilList),
    page: starts(meta.PageList),
    ruku: starts(meta.RukuList),
    sajda: starts(meta.SajdaList.map((entry) => (Array.isArray(entry) ? entry[0] : entry))),
};
writeFileSync(output, JSON.stringify(divisions, null, 1) + '\n');
console.log(`wrote ${divisions.juz.length} juz, ${divisions.page.length} pages, ` +
            `${divisions.sajda.length} prostrations to ${output}`);
