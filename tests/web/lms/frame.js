// A player window without an API of its own: the course in its frame finds
// the API through the window that opened this one (top.opener).
(function () {
  'use strict';
  var frame = document.createElement('iframe');
  frame.id = 'course';
  frame.src = new URLSearchParams(location.search).get('launch');
  document.body.appendChild(frame);
})();
