// A static file server for the built page (build/web/), on 127.0.0.1 and a free port, as any
// static host would serve it: the right content types, and gzip when the browser asks for it.
// Requests can be refused by name (refuse(name), allow(name)), for the tests of failed downloads.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Resolves to { url, close(), refuse(name), allow(name), served } once listening; `served` counts the bytes
// sent per file.
function serve(root) {
  const refused = new Set();
  const served = {};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, name);
    if (!file.startsWith(path.resolve(root) + path.sep) || refused.has(name)) {
      res.writeHead(404);
      return res.end();
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404);
        return res.end();
      }
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(body, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      served[name] = (served[name] || 0) + body.length;
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
        refuse: (name) => refused.add(name),
        allow: (name) => refused.delete(name),
        served,
      });
    });
  });
}

module.exports = {serve};
