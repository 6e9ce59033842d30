'use strict';
// A raw WebSocket peer that speaks just enough Engine.IO 4 and Socket.IO 5 to accept a client,
// then breaks the protocol the way the handshake query asks (?mode=...), so tests can watch the
// client refuse it. Modes:
//   none              a well-behaved server: handshake, pings, a "hello" event
//   bad-engine-type   an Engine.IO packet of unknown type
//   bad-socket-type   a Socket.IO packet of unknown type
//   bad-json          an event whose JSON does not parse
//   no-name           an event array without a name
//   binary-attachment an event announcing binary attachments
//   binary-frame      a binary WebSocket message
//   oversize          an event of 4 MiB
//   deep              an event nested 100000 levels deep
//   empty             an empty message
//   bad-open          a handshake without a session id, instead of the real one
//   silent            a handshake, then no ping ever
// After the hostile frame it sends a valid "after" event, which the client must not deliver.
//
//   node hostile.js [--port N] [--ping-interval MS] [--ping-timeout MS]
// prints "hostile-server listening on port N"; GET /control/connections lists the modes of the
// connections so far, in order.
const http = require('http');
const { WebSocketServer } = require('ws');

let port = 0, pingInterval = 300, pingTimeout = 300;
for (let i = 2; i < process.argv.length; i++) {
  const v = Number(process.argv[i + 1]);
  if (process.argv[i] === '--port') port = v;
  else if (process.argv[i] === '--ping-interval') pingInterval = v;
  else if (process.argv[i] === '--ping-timeout') pingTimeout = v;
  else throw new Error(`unknown option ${process.argv[i]}`);
  i++;
}

const connections = [];
const server = http.createServer((req, res) => {
  res.writeHead(200, { 'Content-Type': 'application/json' });
  res.end(JSON.stringify(connections));
});
const wss = new WebSocketServer({ server, path: '/socket.io/' });

const hostileFrames = {
  'bad-engine-type': () => '9junk',
  'bad-socket-type': () => '49["x"]',
  'bad-json': () => '42["ev",{"a":',
  'no-name': () => '42[1,2]',
  'binary-attachment': () => '451-["ev",{"_placeholder":true,"num":0}]',
  'binary-frame': () => Buffer.from([1, 2, 3]),
  oversize: () => '42["ev","' + 'x'.repeat(4 << 20) + '"]',
  deep: () => '42["ev",' + '['.repeat(100000) + ']'.repeat(100000) + ']',
  empty: () => '',
};

wss.on('connection', (ws, req) => {
  const mode = new URL(req.url, 'http://localhost').searchParams.get('mode') || 'none';
  const entry = { mode, url: req.url, closedByClient: false };
  connections.push(entry);
  ws.on('close', () => { entry.closedByClient = true; });
  if (mode === 'bad-open') return ws.send('0{"pingInterval":300,"pingTimeout":300}');
  ws.send(JSON.stringify({ sid: `e${connections.length}`, upgrades: [], pingInterval, pingTimeout, maxPayload: 1000000 })
    .replace(/^/, '0'));
  let timer = null;
  if (mode !== 'silent') timer = setInterval(() => ws.send('2'), pingInterval);
  ws.on('close', () => clearInterval(timer));
  ws.on('message', (data) => {
    if (data.toString() !== '40') return;
    ws.send(`40{"sid":"s${connections.length}"}`);
    const frame = hostileFrames[mode];
    if (frame) {
      const f = frame();
      ws.send(f, { binary: Buffer.isBuffer(f) });
      ws.send('42["after",1]');
    } else {
      ws.send('42["hello",{"mode":"' + mode + '"}]');
    }
  });
});

server.listen(port, '127.0.0.1', () => {
  console.log(`hostile-server listening on port ${server.address().port}`);
});
process.on('SIGTERM', () => process.exit(0));
