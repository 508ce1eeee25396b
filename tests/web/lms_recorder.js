// A stand-in for an LMS's server on 127.0.0.1: takes the commits that the
// test LMS page's runtime posts, keeps the last one per learner and
// activity as that learner's stored record of the activity, and answers it
// to the next launch. It closes
// itself after a spell without requests, so a test that fails half-way
// leaves nothing running.
'use strict';
const http = require('http');

const IDLE_MS = 120000;

async function startRecorder() {
  const commits = [];
  const records = new Map();
  let timer = null;
  const cors = {
    'Access-Control-Allow-Origin': '*',
    'Access-Control-Allow-Methods': 'GET, POST, OPTIONS',
    'Access-Control-Allow-Headers': '*',
  };
  const server = http.createServer((req, res) => {
    clearTimeout(timer);
    timer = setTimeout(() => server.close(), IDLE_MS);
    timer.unref();
    const url = new URL(req.url, 'http://127.0.0.1');
    const learner = url.searchParams.get('learner') || '';
    const who = learner + '/' + (url.searchParams.get('activity') || '1');
    if (req.method === 'OPTIONS') {
      res.writeHead(204, cors);
      res.end();
      return;
    }
    if (req.method === 'GET' && url.pathname === '/record') {
      res.writeHead(200, { ...cors, 'Content-Type': 'application/json' });
      res.end(JSON.stringify(records.get(who) || {}));
      return;
    }
    if (req.method === 'POST' && url.pathname === '/commit') {
      const chunks = [];
      req.on('data', (c) => chunks.push(c));
      req.on('end', () => {
        let body = null;
        try { body = JSON.parse(Buffer.concat(chunks).toString('utf8')); } catch (e) { body = null; }
        if (body) {
          commits.push({ learner, who, body });
          records.set(who, body);
        }
        res.writeHead(200, { ...cors, 'Content-Type': 'application/json' });
        res.end(JSON.stringify({ result: body ? true : false, errorCode: body ? 0 : 101 }));
      });
      return;
    }
    res.writeHead(404, cors);
    res.end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.unref();
  const url = `http://127.0.0.1:${server.address().port}`;
  return {
    url,
    commits,
    records,
    // The stored record of a learner's activity.
    record: (learner, activity = '1') => records.get(learner + '/' + activity),
    close: () => new Promise((resolve) => { clearTimeout(timer); server.close(() => resolve()); }),
  };
}

module.exports = { startRecorder };
